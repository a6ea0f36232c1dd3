/*
 * Locates the program folder by probing the disk for folders, while path cleaning works on the
 * text alone.
 */
#include "ProgramFolder.h"

#include "runtime/Utf8Path.h"

#include <system_error>

namespace runtime {

namespace {

bool isFolder(const std::string& path)
{
    // The error code overload turns a failed lookup into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_directory(utf8Path(path), error);
}

} // namespace

std::string cleanPath(const std::string& path)
{
    // Normalizing can leave a trailing separator ("a/b/.." gives "a/"), which the loop strips; "/"
    // and "C:\" keep theirs.
    std::string clean = utf8Of(utf8Path(path).lexically_normal());
    while (clean.size() > 1 && (clean.back() == '/' || clean.back() == '\\') && clean[clean.size() - 2] != ':')
        clean.pop_back();
    return clean.empty() ? std::string(".") : clean;
}

ProgramFolder locateProgramFolder(const std::string& executableFolder, const std::string& installedRelative)
{
    if (isFolder(executableFolder + "/Lang"))
        return {executableFolder, false};
    const std::string installed = cleanPath(executableFolder + "/" + installedRelative);
    if (isFolder(installed))
        return {installed, true};
    return {executableFolder, false};
}

const ProgramFolder& programFolder()
{
    // Initialized on the first call; later calls return the same object.
    static const ProgramFolder located = locateProgramFolder(executableFolder(), PELMAR_INSTALLED_DATA_DIR);
    return located;
}

} // namespace runtime
