#include "runtime/ProgramFolder.h"

#include "runtime/Utf8Path.h"

#include <cstdlib>
#include <system_error>

namespace runtime {

std::string executableFolder()
{
    // The link's target with every symbolic link resolved, as the desktop's own launchers see it.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error)
        return utf8Of(std::filesystem::current_path(error));
    return utf8Of(executable.parent_path());
}

std::string userDataFolder()
{
    const char* configured = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (configured && configured[0] == '/') {
        base = configured;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] ? home : "/") + "/.local/share";
    }
    return cleanPath(base) + "/pelmar-free";
}

} // namespace runtime
