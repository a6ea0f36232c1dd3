#include "LanguageFolders.h"

#include "runtime/ProgramFolder.h"
#include "runtime/Utf8Path.h"
#include "text/CaseFold.h"

#include <algorithm>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace lang {

namespace {

namespace fs = std::filesystem;

bool hasLanguageSuffix(const std::string& name)
{
    static constexpr std::string_view kSuffix = ".lng";
    if (name.size() <= kSuffix.size())
        return false;
    return text::equalFolded(std::string_view(name).substr(name.size() - kSuffix.size()), kSuffix);
}

// Regular files (or links to one) named "*.lng", hidden ones left out.
std::vector<std::string> languageFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(runtime::utf8Path(folder), error), end; !error && it != end; it.increment(error)) {
        const std::string name = runtime::utf8Of(it->path().filename());
        std::error_code kind;
        if (name.starts_with('.') || !hasLanguageSuffix(name) || !fs::is_regular_file(it->path(), kind))
            continue;
        names.push_back(name);
    }
    return names;
}

// Without regard to case; names that differ only in case in byte order.
bool byNameIgnoringCase(const std::string& a, const std::string& b)
{
    const std::string foldedA = text::foldCase(a);
    const std::string foldedB = text::foldCase(b);
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

bool isFolder(const std::string& path)
{
    std::error_code error;
    return fs::is_directory(runtime::utf8Path(path), error);
}

// A write goes through a temporary file and a rename: the folder itself must be writable.
// A missing folder is no reason to move: the program's files are incomplete, and the master
// is not written, as before.
bool readOnlyFolder(const std::string& folder)
{
    if (!isFolder(folder))
        return false;
#ifdef _WIN32
    // Windows keeps no write right on the folder itself: its read-only attribute is what there is.
    const fs::path probe = runtime::utf8Path(folder);
    std::error_code error;
    return (fs::status(probe, error).permissions() & fs::perms::owner_write) == fs::perms::none;
#else
    // The rights of this process, as a write would meet them (root passes every mode).
    return ::access(folder.c_str(), W_OK) != 0;
#endif
}

// Makes the folder and the missing ones above it private to the user, as the XDG rules ask.
void makePrivateFolder(const fs::path& folder)
{
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error))
        return;
    makePrivateFolder(folder.parent_path());
    if (fs::create_directory(folder, error))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}

} // namespace

std::string LanguageFolders::master() const
{
    return (user.empty() ? shipped : user) + "/Francais.lng";
}

std::vector<std::string> LanguageFolders::names() const
{
    std::vector<std::string> all = languageFiles(shipped);
    if (!user.empty())
        for (const std::string& name : languageFiles(user))
            if (std::find(all.begin(), all.end(), name) == all.end())
                all.push_back(name);
    std::sort(all.begin(), all.end(), byNameIgnoringCase);
    return all;
}

std::string LanguageFolders::pathOf(const std::string& name) const
{
    if (!user.empty() && !name.empty()) {
        const std::string own = user + "/" + name;
        std::error_code error;
        if (fs::is_regular_file(runtime::utf8Path(own), error))
            return own;
    }
    return shipped + "/" + name;
}

LanguageFolders languageFolders(const std::string& programFolder, bool installed, const std::string& userFolder,
                                const std::function<bool(const std::string&)>& readOnly)
{
    LanguageFolders folders{programFolder + "/Lang", {}};
    if (installed || readOnly(folders.shipped))
        folders.user = userFolder;
    return folders;
}

LanguageFolders languageFolders(const std::string& programFolder)
{
    const runtime::ProgramFolder& running = runtime::programFolder();
    std::error_code error;
    const bool installed =
        running.installed && fs::equivalent(runtime::utf8Path(programFolder), runtime::utf8Path(running.path), error);
    LanguageFolders folders =
        languageFolders(programFolder, installed, runtime::userDataFolder() + "/Lang", readOnlyFolder);
    if (!folders.user.empty())
        makePrivateFolder(runtime::utf8Path(folders.user));
    return folders;
}

} // namespace lang
