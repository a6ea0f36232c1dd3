#pragma once

// The advanced window's kernel actions, in one place: what each option box asks of the
// system, the names the privileged helper accepts, the line it prints per action, and the
// rule for emptying the swap at quit. Standard C++ only: the helper, the Linux and Windows
// systems and the fake all stand on it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ReclaimAction {
    DropFileCache,     // clean page cache: unused library and file pages
    CycleSwap,         // swap taken off and put back, so that swapped pages come home
    DropKernelObjects, // reclaimable kernel objects: dentries, inodes
    DropAllCaches,     // page cache and kernel objects
    CompactMemory,     // free memory defragmented, so that large pages can be had
    // Windows
    EmptyWorkingSets,        // the pages of the user's own programs, given back to the system
    ClearPageFileAtShutdown, // Windows clears its page file at every shutdown from now on
    FlushSystemCache,        // the system's working set: its file cache and pageable kernel memory
    PurgeSystemCaches,       // that, then the standby list: cached pages no program holds
};

// What each box of the advanced window stands for on a system. Box 2 ("Cache L2") has no
// action: no system lets a program tune a processor cache. Each System names its table.
struct ReclaimOption {
    int box;
    std::optional<ReclaimAction> action;
};
using ReclaimOptions = std::array<ReclaimOption, 6>;
// Linux.
inline constexpr ReclaimOptions kReclaimOptions = {{
    {0, ReclaimAction::DropFileCache},
    {1, ReclaimAction::CycleSwap},
    {2, std::nullopt},
    {3, ReclaimAction::DropKernelObjects},
    {4, ReclaimAction::DropAllCaches},
    {5, ReclaimAction::CompactMemory},
}};
// Windows: the swap box sets the clearing of the page file at shutdown, the caption's
// meaning; the last box has nothing to do, since Windows has no setting for it.
inline constexpr ReclaimOptions kWindowsReclaimOptions = {{
    {0, ReclaimAction::EmptyWorkingSets},
    {1, ReclaimAction::ClearPageFileAtShutdown},
    {2, std::nullopt},
    {3, ReclaimAction::FlushSystemCache},
    {4, ReclaimAction::PurgeSystemCaches},
    {5, std::nullopt},
}};
inline constexpr int kSwapBox = 1;
inline constexpr int kL2CacheBox = 2;
// Whether `action` is one of `options`.
bool offers(const ReclaimOptions& options, ReclaimAction action);

// The helper's name for an action ("drop-file-cache" ...), and back; nullopt for any other
// text.
std::string_view reclaimActionName(ReclaimAction action);
std::optional<ReclaimAction> reclaimActionNamed(std::string_view name);

// The /proc/meminfo lines an action's effect is told from, in KiB; -1 where a line is
// missing. Windows fills the free and available figures only, both with the available
// physical memory of GlobalMemoryStatusEx.
struct MemoryFigures {
    std::int64_t memFree = -1;
    std::int64_t memAvailable = -1;
    std::int64_t buffers = -1;
    std::int64_t cached = -1;
    std::int64_t sReclaimable = -1;
    std::int64_t swapTotal = -1;
    std::int64_t swapFree = -1;
};
MemoryFigures parseMemoryFigures(std::string_view meminfo);

struct ReclaimResult {
    enum class Outcome { Done, Failed, Skipped };
    ReclaimAction action = ReclaimAction::DropFileCache;
    Outcome outcome = Outcome::Failed;
    int error = 0;      // errno of a failure; on Windows its error code
    std::string reason; // a skip's reason, one word ("unsupported", "no-swap", "no-room",
                        // on Windows "already", "cancelled", "no-helper")
    MemoryFigures before, after; // around the action, when done
    std::string errorText = {};  // the system's words for `error` where it is no errno
};

// One line per action: "<name> done <before> <after>", "<name> failed <errno>" or
// "<name> skipped <reason>", the figures as seven KiB numbers separated by commas in
// the order of MemoryFigures.
std::string formatResultLine(const ReclaimResult& result);
std::optional<ReclaimResult> parseResultLine(std::string_view line);

// The figures' arithmetic saturates instead of overflowing: a KiB count in bytes (0 for
// what is not positive), and the sum of two amounts that are not negative.
std::int64_t bytesOfKiB(std::int64_t kib);
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

// Whether the swap can be emptied now: swap in use, and the available memory holds what
// is swapped plus `reserveBytes`.
enum class SwapCycleDecision { Cycle, NoSwapInUse, NoRoom, Unknown };
SwapCycleDecision decideSwapCycle(const MemoryFigures& figures, std::int64_t reserveBytes);
// A memory group with a limit: what the limit leaves (limit less use), and how much of the
// group's memory is out in swap (-1: unknown).
struct GroupRoom {
    std::int64_t headroomBytes = 0;
    std::int64_t swappedBytes = -1;
};

// Whether one swap area, `areaUsedKiB` of it in use, can be taken off now: the available
// memory holds what it holds plus `reserveBytes`, and so does every group with a limit for
// what may come back to it: a swapped page returns to its group, which takes at most the
// smaller of its swapped memory and the area's use (the area's whole use when its share is
// unknown). A group over its limit would have its processes killed.
SwapCycleDecision decideAreaCycle(std::int64_t areaUsedKiB, const MemoryFigures& figures,
                                  std::span<const GroupRoom> groups, std::int64_t reserveBytes);
// The skip reason the helper prints for a decision other than Cycle.
std::string_view swapCycleSkipReason(SwapCycleDecision decision);

// How a run of actions went as a whole: whether the helper ran at all, and each action's
// result when it did.
struct ReclaimRun {
    enum class Status {
        Ran,            // results hold one entry per action asked
        NoLauncher,     // pkexec is not installed
        Cancelled,      // the authentication was dismissed
        Refused,        // not authorised, or no authentication agent
        HelperMissing,  // the helper program is not where it is installed
        HelperFailed,   // it could not be started, or ended without its lines
    };
    Status status = Status::Ran;
    std::vector<ReclaimResult> results;
    std::string detail; // for the log: what went wrong
};

} // namespace platform
