#pragma once

// Where the language files are. The shipped files are in the program folder's Lang/. The
// master Francais.lng, rewritten at every start, is written there in a build-folder run; it
// goes to the user's folder ($XDG_DATA_HOME/pelmar-free/Lang) when the program runs
// installed (its data is shared by every user and never written) or when the shipped folder
// is there but cannot be written. Whenever the user's folder is in use, the language list shows the
// files of both folders, and a user's file hides a shipped one of the same name.

#include <QString>
#include <QStringList>

#include <functional>

namespace lang {

struct LanguageFolders {
    QString shipped;
    QString user; // empty while the user's folder is not in use

    // The master file's path.
    QString master() const;
    // The "*.lng" files of both folders (the pattern ignores case; hidden files and folders
    // are left out), each name once, sorted by name without regard to case.
    QStringList names() const;
    // The file a listed name stands for: the user's when the user's folder has one.
    QString pathOf(const QString& name) const;
};

// The folders of programFolder: its Lang/, and userFolder when the program is installed or
// readOnly says the shipped folder is there and cannot be written.
LanguageFolders languageFolders(const QString& programFolder, bool installed, const QString& userFolder,
                                const std::function<bool(const QString&)>& readOnly);

// The same for this process: installed when programFolder is the running program's installed
// data folder, the user's folder under runtime::userDataFolder(), made (mode 0700) when the
// master goes there.
LanguageFolders languageFolders(const QString& programFolder);

} // namespace lang
