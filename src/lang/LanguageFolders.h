#pragma once

// Where the language files are. The shipped files are in the program folder's Lang/. The
// master Francais.lng, rewritten at every start, is written there in a build-folder run; it
// goes to the user's folder (the user's data folder + "/Lang") when the program runs
// installed (its data is shared by every user and never written) or when the shipped folder
// is there but cannot be written. Whenever the user's folder is in use, the language list shows the
// files of both folders, and a user's file hides a shipped one of the same name.
// Paths are UTF-8.

#include <functional>
#include <string>
#include <vector>

namespace lang {

struct LanguageFolders {
    std::string shipped;
    std::string user; // empty while the user's folder is not in use

    // The master file's path.
    std::string master() const;
    // The "*.lng" files of both folders (the pattern ignores case; hidden files and folders
    // are left out), each name once, sorted by name without regard to case.
    std::vector<std::string> names() const;
    // The file a listed name stands for: the user's when the user's folder has one.
    std::string pathOf(const std::string& name) const;
};

// The folders of programFolder: its Lang/, and userFolder when the program is installed or
// readOnly says the shipped folder is there and cannot be written.
LanguageFolders languageFolders(const std::string& programFolder, bool installed, const std::string& userFolder,
                                const std::function<bool(const std::string&)>& readOnly);

// The same for this process: installed when programFolder is the running program's installed
// data folder, the user's folder under runtime::userDataFolder(), made (private to the user)
// when the master goes there.
LanguageFolders languageFolders(const std::string& programFolder);

} // namespace lang
