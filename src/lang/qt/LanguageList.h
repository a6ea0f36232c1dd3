#pragma once

// The language choice of the main window's "Les Langues" frame: the list File1 of the
// "*.lng" language files, the box Check7 "Changer" that enables it, and the button
// ButtonPlus1 "&OK" that applies the selected file.

#include <QString>

class QListWidget;

namespace lang {

// Lists the "*.lng" files of programFolder + "/Lang", and of the user's language folder
// when it is in use (LanguageFolders.h), sorted by name without regard to case, as a file
// list box shows them. The selected name stays selected while it is listed. No folder:
// empty.
void fillLanguageList(QListWidget* File1, const QString& programFolder);

// Check7 clicked: ticked enables the list and refreshes it; unticked disables it.
void check7Click(bool ticked, QListWidget* File1, const QString& programFolder);

// ButtonPlus1 clicked: with Check7 ticked, the path of the selected name (the user's file
// of that name when there is one, else programFolder + "/Lang/" + the name; nothing
// selected: no name) becomes LangFile and the setting, and the change of language is
// announced: every open window translates itself from it at once. With Check7 not ticked,
// nothing happens.
void buttonPlus1Click(bool check7Ticked, const QListWidget* File1, const QString& programFolder);

} // namespace lang
