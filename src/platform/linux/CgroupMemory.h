#pragma once

#include "platform/Reclaim.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The group of a /proc/self/cgroup text: the path of the memory controller's version 1
// hierarchy where there is one, else the version 2 path ("0::/path"); nullopt when there
// is neither.
struct CgroupPath {
    bool v2 = false;
    std::string path;
};
std::optional<CgroupPath> parseCgroupPath(std::string_view procSelfCgroup);

// A limit of a memory group as its file writes it: "max", or a number of bytes beyond any
// machine (version 1's "no limit"), is no limit.
std::optional<std::int64_t> cgroupLimitValue(std::string_view text);

// What the memory groups around a process allow it.
struct CgroupMemory {
    std::int64_t limit = 0;    // the tightest limit on the way to the root, in bytes
    std::int64_t headroom = 0; // the least that any limited group leaves: its limit less its use, never below 0
    std::optional<std::int64_t> usage; // the use of the group of the tightest limit, when it can be read
};

// Walks every group from the process's own up to the root under `root` (where the cgroup
// file system is mounted; the tests give a fixture tree). Version 2: memory.max and
// memory.high of each group against its memory.current. Version 1: memory.limit_in_bytes of
// each group against its memory.usage_in_bytes, and the own group's memory.stat
// hierarchical_memory_limit, which also counts ancestors hidden from this view. Groups that
// are not visible (a namespace or a container shows only its own part) are skipped.
// nullopt when no group on the way limits memory.
std::optional<CgroupMemory> cgroupMemory(std::string_view procSelfCgroup, const std::string& root);

// Every group with a memory limit in the hierarchy mounted at `root`, with what its limit
// leaves and what of it is swapped out. Version 2: memory.max and memory.high against
// memory.current, and memory.swap.current. Version 1: memory.limit_in_bytes against
// memory.usage_in_bytes, and memory.memsw.usage_in_bytes less the latter where swap is
// accounted (else unknown). Empty when no group has a limit or no hierarchy is there;
// nullopt when there are more groups than kMaxGroups, whose rooms are then unknown.
inline constexpr std::size_t kMaxGroups = 100000;
std::optional<std::vector<GroupRoom>> memoryGroupRooms(const std::string& root);

} // namespace platform
