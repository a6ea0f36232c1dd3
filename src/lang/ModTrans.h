#pragma once

// The translation module: every window writes its built-in texts into the master language
// file and takes its texts from the chosen one. It knows no particular window: it walks a
// window's controls through the runtime's generic control access.
//
// Section: the window's name. Keys: "Form.Caption" for the window's own caption, then
// name + ".Caption" / ".ToolTipText" for a plain control and name + "(" + index + ")" +
// ".Caption" / ".ToolTipText" for an element of a control array.

#include <QString>

class QWidget;

namespace ModTrans {

// The full path of the language file in use; empty until the first window loads. Every
// import sets it (the load step's and the language choice's among them), and the load step
// once it has read the setting.
const QString& LangFile();

// One write of the profile routine; the result is the routine's success flag.
bool WriteLangValue(const QString& file, const QString& section, const QString& key, const QString& value);
// One read: the whole value, without the blanks around it and one pair of enclosing
// quotes; `defaultValue` when the file, the section or the key is missing.
QString ReadLangValue(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

// Export: the window's caption (even empty) and every non-empty caption and tool tip of its
// controls, in the window's control order. Keys are never deleted. The file is written
// once, atomically, and ends as the writes one by one would leave it.
void SaveFormTexts(QWidget* window, const QString& file);
// Export of the table of run-time texts (lang/RunTimeTexts.h), in French, into its own
// section. The main window does it at start, before its own export.
void SaveRunTimeTexts(const QString& file);
// Import: every caption and tool tip read with its current text as the default, so a
// missing key changes nothing and an empty value empties the text. Sets LangFile, and the
// run-time texts in force to those of the file (French where it gives none); when those
// change, LanguageChange::textsChanged is sent.
void TranslateForm(QWidget* window, const QString& file);

// What every window does at the start of its load: export into the master file, yield, LangFile from the setting "FILES" / "LNG" (default: that
// master file), yield, import from LangFile. Stops if the window is deleted meanwhile.
void translateAtLoad(QWidget* window, const QString& programFolder);

// The master Francais.lng: in programFolder + "/Lang", or in the user's language folder
// when the program runs installed or that folder cannot be written (LanguageFolders.h).
QString masterFile(const QString& programFolder);

// The language choice of the per-user settings (settings::kLanguageFile): the path of the
// chosen language file, the master file while none has been chosen.
QString readLanguageSetting(const QString& programFolder);
void writeLanguageSetting(const QString& path);

} // namespace ModTrans
