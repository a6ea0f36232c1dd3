#pragma once

// The advanced window's actions on Windows (the table is kWindowsReclaimOptions): the
// working sets of the user's own programs are emptied here, without rights; the rest runs
// in pelmar-free-helper.exe, started with the "runas" verb once per action, which asks for
// administrator rights. Each action is measured with GlobalMemoryStatusEx before and after.

#include "platform/Reclaim.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::win32 {

// How a start of the helper went: whether it ran, and its exit code, or why it did not start
// (ERROR_CANCELLED when the user declined the rights).
struct HelperLaunch {
    bool ran = false;
    unsigned long code = 0;
};
using HelperLauncher = std::function<HelperLaunch(const std::wstring& helper, std::string_view action)>;

// ShellExecuteExW "runas" with the action name as its only argument, waited for.
HelperLaunch launchElevated(const std::wstring& helper, std::string_view action);

class Win32Reclaim {
public:
    struct Options {
        std::wstring helper;                      // the helper program's full path
        HelperLauncher launch = launchElevated;
    };
    // The helper beside the program, started through "runas".
    static Options besideProgram();

    explicit Win32Reclaim(Options options);

    // One result per action, in order. Once the rights were declined, the later actions
    // that need them are not asked for again.
    ReclaimRun run(std::span<const ReclaimAction> actions) const;

    // The available physical memory, in both figures Windows has.
    static std::optional<MemoryFigures> figures();
    // Empties the working set of every process of this process's user it may open: 0, or
    // the error of the last refusal when none was emptied.
    static unsigned long emptyUserWorkingSets();
    // Whether Windows clears its page file at shutdown now.
    static bool pageFileClearedAtShutdown();
    // The system's words for a Win32 error code, in UTF-8.
    static std::string errorText(unsigned long error);

private:
    Options m_options;
};

} // namespace platform::win32
