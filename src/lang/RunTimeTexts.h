#pragma once

// The texts the program composes while it runs (memory and system lines, progress, the
// monitor's captions, the property sheet and its pages ...): one table of French texts
// with named keys, in plain C++ so that every room can use it. The main window exports the
// table into the master language file, in the section "Texts", and every import reads the
// section of the chosen file. A file without the section, or without a key, keeps the
// French text, so the language files made before the table stay valid. A value is read
// by the rules of the windows' texts: blanks around it dropped, one pair of enclosing
// quotes removed, never cut short.
//
// In a text, "%1" to "%9" stand for the figures the program puts in; any other "%" is
// itself.
//
// To add a text: one line below, and its English in Lang/English.lng (a test checks that
// both hold the same keys).

#include "lang/ProfileDocument.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// X(key, French text)
#define PELMAR_RUN_TIME_TEXTS(X)                                                                  \
    /* Home panel: the memory figures (also the tray menu's statistics) and the up-time */       \
    X(MemoryTotal, "RAM Totale  %1 Mo")                                                           \
    X(MemoryUsed, "Mémoire utilisée : %1 Mo")                                                     \
    X(MemoryFree, "Mémoire libre : %1 Mo")                                                        \
    X(UpTime, "Temps de travail : %1h %2mn %3s")                                                  \
    /* RAM panel: the optimisation run's progress; %1 is the value behind its sign place */      \
    X(OptimisationProgress, "Progression du Processus: %1 %")                                     \
    /* ... the writing of its block before them, and what it freed or why it could not run */    \
    X(OptimisationFilling, "Remplissage de la mémoire : %1 %")                                    \
    X(OptimisationFreed, "Libérés : %1 Mo")                                                       \
    X(OptimisationNothingToFree, "Rien à libérer : %1 Mo étaient déjà libres")                    \
    X(OptimisationNoMemory, "Mémoire insuffisante : rien n'a été libéré")                         \
    X(OptimisationNotReady, "Mesures pas encore prêtes")                                          \
    /* Configuration panel: what "&Appliquer" did, and what it could not do */                    \
    X(ConfigApplied, "Configuration appliquée.")                                                  \
    X(ConfigAppliedExcept, "Appliquée, sauf ce que dit le message.")                              \
    X(ConfigTimedNeedsAutomatic, "Appliquée ; « Optimisez chaque » demande « Automatique ».")   \
    X(ConfigNotApplied, "Rien n'a été appliqué : corrigez le nombre de minutes.")                 \
    X(ConfigNotSaved, "Rien n'a été appliqué : les réglages n'ont pu être enregistrés.")         \
    X(ConfigSettingsNotWritable, "Les réglages ne peuvent être enregistrés dans %1 ; rien n'a changé.") \
    X(ConfigMinutesInvalid, "Un nombre entier de 1 à 1440")                                       \
    X(ConfigAutostartFailed, "« Lancer au démarrage » : impossible d'écrire dans %1.")            \
    X(ConfigAutostartReplaceable, "« Lancer au démarrage » refusé : un autre utilisateur pourrait remplacer %1.") \
    X(ConfigNoClipboard, "« Nettoyez la press papier » : ce bureau n'a pas de presse-papier.")    \
    X(ConfigNoStayOnTop, "« Toujours visible » : ce bureau ne peut garder une fenêtre au-dessus des autres.") \
    X(ConfigRecentUnreadable, "« Nettoyer mes documents » : %1 n'est pas une liste lisible, elle reste telle quelle.") \
    /* Boost panel: what "&Appliquer" could not write; %1 the hive's root, %2 why */              \
    X(BoostHiveNotWritten, "Boost : %1 n'a pas été écrit (%2) ; ses réglages restent tels quels.") \
    X(BoostBatchNotWritten, "Boost : les réglages n'ont pas été écrits (%1) ; ils restent tels quels.") \
    X(BoostReasonDenied, "accès refusé : il faut les droits d'administrateur")                   \
    X(BoostReasonDamaged, "fichier endommagé, trop grand ou illisible, laissé tel quel")        \
    X(BoostReasonIo, "erreur d'écriture")                                                        \
    X(BoostReasonOther, "erreur %1")                                                              \
    /* ... on Linux, one line a box once its settings are applied: the box's name first */      \
    X(BoostHungWindows, "Applications qui ne répondent plus")                                     \
    X(BoostServices, "Arrêt des services")                                                        \
    X(BoostUserServices, "Arrêt des services de votre session")                                   \
    X(BoostEndTasks, "Fin automatique des tâches")                                                \
    X(BoostMenuDelay, "Délai des menus")                                                          \
    /* %1 the box, %2 the wait in seconds, %3 when it takes effect */                             \
    X(BoostWait, "%1 : attente de %2 s (%3)")                                                     \
    X(BoostUnchangedWait, "%1 : inchangé, attente de %2 s")                                       \
    X(BoostAtNextStart, "au prochain démarrage")                                                  \
    X(BoostAtNextLogin, "à la prochaine connexion")                                               \
    /* %2 the milliseconds after which a window that does not answer is said to hang */          \
    X(BoostHungAfter, "%1 : signalées au bout de %2 ms")                                          \
    X(BoostNoSetting, "%1 : aucun réglage de ce type sur ce système")                             \
    X(BoostNoPkexec, "%1 : pkexec est introuvable, les droits d'administrateur ne peuvent être demandés ; rien n'a changé") \
    X(BoostCancelled, "%1 : demande de droits annulée ; rien n'a changé")                         \
    X(BoostRefused, "%1 : droits d'administrateur refusés ; rien n'a changé")                     \
    /* %2 the file, %3 why */                                                                     \
    X(BoostFailed, "%1 : échec sur %2 (%3) ; rien n'a changé")                                    \
    X(BoostOverridden, "%1 : sans effet, %2 fixe l'attente à %3 s")                               \
    X(BoostUnknownWait, "%1 : fait, mais l'attente en vigueur ne se lit pas")                     \
    X(BoostBusy, "Boost : les réglages précédents sont encore en cours d'application ; rien de plus n'a été fait.") \
    /* Information panel: the system lines */                                                     \
    X(SystemPlatform, "Système : %1")                                                             \
    X(SystemVersion, "Version : %1")                                                              \
    X(SystemHostName, "Nom Machine : %1")                                                         \
    X(SystemAddress, "Adresse IP : %1")                                                           \
    X(SystemUpdate, "Update Info : %1")                                                           \
    X(SystemUpdateUnknown, "non disponibles")                                                     \
    /* Start-up, on standard error: the one-instance lock could not be made */                   \
    X(InstanceLockUnavailable, "Pelmar Free : le verrou d'instance unique ne peut être créé ; "     \
                               "le programme démarre sans lui.")                                  \
    /* A file or an address (%1) that nothing on the computer opens: the help, the links */      \
    X(CannotOpen, "Aucun programme de cet ordinateur ne peut ouvrir %1.")                         \
    /* "&Réduire" on a desktop without a notification area, said once */                          \
    X(TrayNoArea, "Ce bureau n'a pas de zone de notification : la fenêtre reste affichée.")       \
    /* Subjects of the contact mails: the About panel's address and the tray menu's item */      \
    X(MailSubject, "remarques sur Pelmar Free")                                                   \
    X(TrayMailSubject, "Contact depuis Pelmar Free 2007")                                         \
    /* The monitor control */                                                                     \
    X(MonitorName, "Moniteur du CPU et de la mémoire")                                            \
    X(MonitorValue, "CPU utilisé : %1, mémoire physique libre : %2")                              \
    X(MonitorCpuFrame, " CPU utilisé : ")                                                         \
    X(MonitorCpuGauge, "CPU utilisé")                                                             \
    X(MonitorCpuGraph, "Historique du CPU utilisé")                                               \
    X(MonitorMemoryFrame, " Mémoire physique libre : ")                                           \
    X(MonitorMemoryGauge, "Mémoire physique libre")                                               \
    X(MonitorMemoryGraph, "Historique de la mémoire physique libre")                              \
    X(MonitorFailed, ":(")                                                                        \
    X(MonitorLevelUnknown, "indisponible")                                                        \
    X(MonitorMenuProperties, "Visualisation…")                                                    \
    /* The monitor's property sheet */                                                            \
    X(PropertySheetTitle, "Propriétés de %1")                                                     \
    X(PropertySheetOk, "OK")                                                                      \
    X(PropertySheetCancel, "Annuler")                                                             \
    X(PropertySheetApply, "&Appliquer")                                                           \
    /* Its "Visualisation" page */                                                                \
    X(DisplayPage, "Visualisation")                                                               \
    X(DisplayChoice, "Choix")                                                                     \
    X(DisplayCpu, "CPU")                                                                          \
    X(DisplayMemory, "Mem")                                                                       \
    X(DisplayBoth, "CPU + Mem")                                                                   \
    X(DisplayTestFirst, "Lancer")                                                                 \
    X(DisplayTestStop, "Arrêtez")                                                                 \
    X(DisplayTestStart, "Lancez")                                                                 \
    /* Its colour page, and the system colours by index */                                        \
    X(ColorPage, "Couleur")                                                                       \
    X(ColorProperties, "&Propriétés :")                                                           \
    X(ColorPalette, "&Jeu de couleurs :")                                                         \
    X(ColorStandardColors, "Couleurs standard")                                                   \
    X(ColorSystemColors, "Couleurs du système")                                                   \
    X(ColorCustom, "&Modifier…")                                                                  \
    X(ColorCustomTitle, "Couleur personnalisée")                                                  \
    X(ColorScrollBar, "Barre de défilement")                                                      \
    X(ColorDesktop, "Bureau")                                                                     \
    X(ColorActiveCaption, "Barre de titre active")                                                \
    X(ColorInactiveCaption, "Barre de titre inactive")                                            \
    X(ColorMenu, "Barre de menus")                                                                \
    X(ColorWindow, "Fond de fenêtre")                                                             \
    X(ColorWindowFrame, "Cadre de fenêtre")                                                       \
    X(ColorMenuText, "Texte des menus")                                                           \
    X(ColorWindowText, "Texte de fenêtre")                                                        \
    X(ColorCaptionText, "Texte de la barre de titre active")                                      \
    X(ColorActiveBorder, "Bordure active")                                                        \
    X(ColorInactiveBorder, "Bordure inactive")                                                    \
    X(ColorAppWorkspace, "Espace de travail de l'application")                                    \
    X(ColorHighlight, "Sélection")                                                                \
    X(ColorHighlightText, "Texte sélectionné")                                                    \
    X(ColorButtonFace, "Face des boutons")                                                        \
    X(ColorButtonShadow, "Ombre des boutons")                                                     \
    X(ColorGrayText, "Texte grisé")                                                               \
    X(ColorButtonText, "Texte des boutons")                                                       \
    X(ColorInactiveCaptionText, "Texte de la barre de titre inactive")                            \
    X(ColorButtonHighlight, "Surbrillance 3D")                                                    \
    X(Color3DDarkShadow, "Ombre 3D foncée")                                                       \
    X(Color3DLight, "Éclairage 3D")                                                               \
    X(ColorInfoText, "Texte des info-bulles")                                                     \
    X(ColorInfoBackground, "Fond des info-bulles")                                                \
    /* The advanced window's "&Appliquer": its message, a line per ticked box */                  \
    X(ReclaimTitle, "Optimisation avancée")                                                       \
    X(ReclaimFileCache, "Cache des fichiers")                                                     \
    X(ReclaimKernel, "Mémoire du noyau")                                                          \
    X(ReclaimAllCaches, "Caches du système")                                                      \
    X(ReclaimCompaction, "Compactage de la mémoire")                                              \
    X(ReclaimSwap, "Fichier d'échange")                                                           \
    X(ReclaimFreed, "%1 : %2 Mo libérés")                                                         \
    X(ReclaimCompacted, "Mémoire compactée")                                                      \
    X(ReclaimL2Cache, "Cache L2 : aucun réglage possible sur ce système")                         \
    X(ReclaimSwapArmed, "Fichier d'échange : vidé à la fermeture du programme, s'il sert et tient en mémoire") \
    X(ReclaimSwapDone, "Fichier d'échange : vidé, %1 Mo rentrés en mémoire")                      \
    X(ReclaimFailed, "%1 : échec, erreur %2 (%3)")                                                \
    X(ReclaimUnknown, "%1 : aucun résultat du programme d'aide")                                  \
    X(ReclaimUnsupported, "%1 : non pris en charge par ce système")                               \
    X(ReclaimNoSwap, "%1 : aucun fichier d'échange en service")                                   \
    X(ReclaimNoRoom, "%1 : pas assez de mémoire libre pour le vider")                             \
    X(ReclaimFreeMemory, "Mémoire libre : %1 Mo avant, %2 Mo après")                              \
    X(ReclaimNoPkexec, "pkexec est introuvable : les droits d'administrateur ne peuvent pas être demandés. Rien n'a été fait.") \
    X(ReclaimCancelled, "Authentification annulée : rien n'a été fait.")                          \
    X(ReclaimRefused, "Droits d'administrateur refusés, ou aucun agent d'authentification n'est lancé : rien n'a été fait.") \
    X(ReclaimHelperMissing, "Le programme d'aide pelmar-free-helper est introuvable : rien n'a été fait.") \
    X(ReclaimHelperFailed, "Le programme d'aide n'a donné aucun résultat.")                       \
    X(ReclaimBusy, "Une optimisation avancée est déjà en cours : rien de plus n'a été fait.")     \
    /* At the program's end, on standard error: an "&Appliquer" still at work after %1 seconds */ \
    X(AdvancedActionsUnfinished, "Pelmar Free : les actions avancées en cours n'ont pas pris fin en %1 s ; " \
                                 "le programme se ferme sans les attendre.")                      \
    X(SwapAtQuitNotDone, "Pelmar Free : le fichier d'échange n'est pas vidé à la fermeture.")      \
    /* ... and on Windows */                                                                      \
    X(ReclaimWorkingSets, "Mémoire de travail de vos programmes")                                 \
    X(ReclaimSystemCache, "Cache du système (mémoire du noyau)")                                  \
    X(ReclaimStandbyList, "Cache du système et pages en attente")                                 \
    X(ReclaimPageFile, "Fichier d'échange")                                                       \
    X(ReclaimPageFileSet, "Fichier d'échange : Windows le videra à chaque arrêt")                 \
    X(ReclaimPageFileAlready, "Fichier d'échange : Windows le vide déjà à chaque arrêt")          \
    X(ReclaimNoSetting, "Accès rapide à la mémoire : Windows n'a aucun réglage de ce genre")      \
    X(ReclaimNotElevated, "%1 : droits d'administrateur non accordés, rien n'a été fait")         \
    X(ReclaimNoHelper, "%1 : le programme d'aide pelmar-free-helper.exe est introuvable")

namespace lang {

enum class Text : std::size_t {
#define PELMAR_TEXT_ID(key, french) key,
    PELMAR_RUN_TIME_TEXTS(PELMAR_TEXT_ID)
#undef PELMAR_TEXT_ID
};

struct TextEntry {
    std::string_view key;
    std::string_view french;
};

// The section of the language files that holds the table.
inline constexpr std::string_view kTextsSection = "Texts";

// Every text, in the table's order (the order of the export).
std::span<const TextEntry> textTable();
const TextEntry& textEntry(Text id);

// The text in force for `id`, its "%1" .. "%9" replaced by the arguments.
std::string text(Text id, std::span<const std::string_view> args);
inline std::string text(Text id, std::initializer_list<std::string_view> args = {})
{
    return text(id, std::span<const std::string_view>(args.begin(), args.size()));
}
// One pass over `pattern`: "%n" becomes the n-th argument, taken as it is (an argument's
// own "%2" stays); "%n" without an argument, and every other "%", stay as written.
std::string formatText(std::string_view pattern, std::span<const std::string_view> args);

// The texts in force become those the document's section gives; the others French. True
// when a text in force changed.
bool loadTexts(const ProfileDocument& document);
// Every text back to French.
void resetTexts();

} // namespace lang
