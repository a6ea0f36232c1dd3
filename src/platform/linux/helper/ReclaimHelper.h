#pragma once

// The privileged helper's work, apart from its main() so that the tests run it over a
// fixture tree: it takes action names only, checks them all before acting, performs each
// action's fixed write and prints one result line per action.

#include "platform/Reclaim.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace platform::helper {

// The swap calls, apart so that the tests never touch the machine's swap.
class SwapCalls {
public:
    virtual ~SwapCalls() = default;
    // 0, or the errno of the failure.
    virtual int swapOff(const std::string& path) = 0;
    // Turns on the area open on `fd`, whose name is `path`.
    virtual int swapOn(int fd, const std::string& path, int flags) = 0;
};

// swapoff(2) and swapon(2) themselves.
SwapCalls& systemSwapCalls();

// The exit statuses; pkexec keeps 126 and 127 for itself.
inline constexpr int kExitDone = 0;    // one line per action printed (some may have failed)
inline constexpr int kExitRefused = 2; // the arguments were refused: nothing was done

// Runs the actions named by `args` (the command line without the program name) against the
// machine whose files are under `root` ("" in the installed helper: /proc, /sys/fs/cgroup,
// /etc; a fixture tree in the tests). Refuses, without acting, an empty list, an unknown
// name, a name given twice, a drop-in action beside any other name, or anything else (a
// path, an option), telling why on `errors`. A drop-in action prints "<name> done" or
// "<name> failed <errno>".
int runReclaimHelper(std::span<const std::string_view> args, const std::string& root, SwapCalls& swap,
                     std::ostream& out, std::ostream& errors);

// The swap areas in use, from a /proc/swaps text: each path (octal escapes undone), what
// of it is in use and the flags that put it back with its priority.
struct SwapArea {
    std::string path;
    std::int64_t usedKiB = 0;
    int flags = 0;
};
std::vector<SwapArea> parseSwaps(std::string_view text);

} // namespace platform::helper
