#include "CgroupMemory.h"

#include "platform/file/FileAccess.h"
#include "text/Lines.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::int64_t kNoLimitAbove = std::int64_t(1) << 60; // version 1 writes "no limit" as ~2^63
constexpr std::size_t kMaxFileBytes = 64 * 1024;              // memory.stat is a few kB

// The file's text, or nullopt when it cannot be read (absent, or a group out of view).
std::optional<std::string> readSmallFile(const std::string& path)
{
    file::FileRead read = file::readRegularFile(path, kMaxFileBytes);
    if (read.status != file::ReadStatus::Ok)
        return std::nullopt;
    return std::move(read.bytes);
}

std::optional<std::int64_t> leadingNumber(std::string_view s)
{
    s = text::trim(s, " \t\r\n");
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || ptr != s.data() + s.size() || value < 0)
        return std::nullopt;
    return value;
}

// The value of "name N" in a memory.stat text.
std::optional<std::string_view> statValue(std::string_view stat, std::string_view name)
{
    std::optional<std::string_view> found;
    text::forEachLine(stat, [&](std::string_view line) {
        if (!found && line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ' ')
            found = line.substr(name.size() + 1);
    });
    return found;
}

// The folders from the group's own up to the hierarchy's root, deepest first. A path that
// climbs out of this view ("..", which a cgroup namespace shows for groups outside it)
// leaves nothing that can be trusted: no folders.
std::vector<std::string> groupFolders(const std::string& hierarchy, std::string_view path)
{
    std::vector<std::string> parts;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part == "..")
            return {};
        if (!part.empty() && part != ".")
            parts.emplace_back(part);
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    std::vector<std::string> folders{hierarchy};
    for (const std::string& part : parts)
        folders.push_back(folders.back() + '/' + part);
    std::reverse(folders.begin(), folders.end());
    return folders;
}

// Keeps the tightest limit and the least headroom seen.
struct Tightest {
    std::optional<CgroupMemory> result;

    void add(std::int64_t limit, std::optional<std::int64_t> usage)
    {
        const std::int64_t headroom = std::max<std::int64_t>(0, limit - usage.value_or(0));
        if (!result) {
            result = CgroupMemory{limit, headroom, usage};
            return;
        }
        if (limit < result->limit) {
            result->limit = limit;
            result->usage = usage;
        }
        result->headroom = std::min(result->headroom, headroom);
    }
};

std::optional<std::int64_t> readLimit(const std::string& path)
{
    const auto text = readSmallFile(path);
    return text ? cgroupLimitValue(*text) : std::nullopt;
}

std::optional<std::int64_t> readNumber(const std::string& path)
{
    const auto text = readSmallFile(path);
    return text ? leadingNumber(*text) : std::nullopt;
}

void walkVersion2(const std::vector<std::string>& folders, Tightest& tightest)
{
    for (const std::string& folder : folders) {
        const auto usage = readNumber(folder + "/memory.current");
        // memory.high is no hard limit, but above it the group's tasks are held back until
        // memory is reclaimed: a block that reaches it stalls the run and every program there.
        for (const char* name : {"/memory.max", "/memory.high"})
            if (const auto limit = readLimit(folder + name))
                tightest.add(*limit, usage);
    }
}

void walkVersion1(const std::vector<std::string>& folders, Tightest& tightest)
{
    bool ownGroupSeen = false;
    for (const std::string& folder : folders) {
        const auto usage = readNumber(folder + "/memory.usage_in_bytes");
        if (const auto limit = readLimit(folder + "/memory.limit_in_bytes"))
            tightest.add(*limit, usage);
        if (ownGroupSeen)
            continue;
        // The deepest visible group: its hierarchical limit covers ancestors out of view.
        if (const auto stat = readSmallFile(folder + "/memory.stat")) {
            ownGroupSeen = true;
            if (const auto value = statValue(*stat, "hierarchical_memory_limit"))
                if (const auto limit = cgroupLimitValue(*value))
                    tightest.add(*limit, usage);
        }
    }
}

// The rooms of one group's files, when it has a limit.
std::optional<GroupRoom> roomOf(const std::string& folder, bool v2)
{
    static constexpr std::array<const char*, 2> kV2Limits{"/memory.max", "/memory.high"};
    static constexpr std::array<const char*, 1> kV1Limits{"/memory.limit_in_bytes"};
    std::optional<std::int64_t> limit;
    for (const char* name : v2 ? std::span<const char* const>(kV2Limits) : std::span<const char* const>(kV1Limits))
        if (const auto value = readLimit(folder + name))
            limit = std::min(limit.value_or(*value), *value);
    if (!limit)
        return std::nullopt;
    const auto usage = readNumber(folder + (v2 ? "/memory.current" : "/memory.usage_in_bytes"));
    GroupRoom room;
    room.headroomBytes = std::max<std::int64_t>(0, *limit - usage.value_or(*limit));
    if (v2) {
        room.swappedBytes = readNumber(folder + "/memory.swap.current").value_or(-1);
    } else if (const auto both = readNumber(folder + "/memory.memsw.usage_in_bytes"); both && usage) {
        room.swappedBytes = std::max<std::int64_t>(0, *both - *usage);
    }
    return room;
}

} // namespace

std::optional<CgroupPath> parseCgroupPath(std::string_view text)
{
    std::optional<CgroupPath> v1, v2;
    text::forEachLine(text, [&](std::string_view line) {
        // hierarchy-id:controllers:path
        const auto first = line.find(':');
        const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            return;
        const auto id = line.substr(0, first);
        const auto controllers = line.substr(first + 1, second - first - 1);
        const auto path = std::string(line.substr(second + 1));
        if (id == "0" && controllers.empty())
            v2 = CgroupPath{true, path};
        for (std::string_view rest = controllers; !rest.empty();) {
            const auto comma = rest.find(',');
            if (rest.substr(0, comma) == "memory")
                v1 = CgroupPath{false, path};
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    });
    return v1 ? v1 : v2;
}

std::optional<std::int64_t> cgroupLimitValue(std::string_view text)
{
    const auto value = leadingNumber(text);
    if (!value || *value >= kNoLimitAbove)
        return std::nullopt;
    return value;
}

std::optional<CgroupMemory> cgroupMemory(std::string_view procSelfCgroup, const std::string& root)
{
    const auto group = parseCgroupPath(procSelfCgroup);
    if (!group)
        return std::nullopt;
    Tightest tightest;
    if (group->v2) {
        // Version 2 alone is mounted at the root; beside version 1 it is in "unified".
        const bool unifiedOnly = readSmallFile(root + "/cgroup.controllers").has_value();
        walkVersion2(groupFolders(unifiedOnly ? root : root + "/unified", group->path), tightest);
    } else {
        walkVersion1(groupFolders(root + "/memory", group->path), tightest);
    }
    return tightest.result;
}

std::optional<std::vector<GroupRoom>> memoryGroupRooms(const std::string& root)
{
    const bool v2 = readSmallFile(root + "/cgroup.controllers").has_value();
    const std::string hierarchy = v2 ? root : root + "/memory";
    std::vector<GroupRoom> rooms;
    std::error_code error;
    std::size_t groups = 0;
    // The file system of groups has no links; none is followed.
    for (std::filesystem::recursive_directory_iterator it(hierarchy, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (!it->is_directory(kind) || it->is_symlink(kind))
            continue;
        if (++groups > kMaxGroups)
            return std::nullopt;
        if (const auto room = roomOf(it->path().string(), v2))
            rooms.push_back(*room);
    }
    if (const auto room = roomOf(hierarchy, v2)) // the root: a container's own limit is there
        rooms.push_back(*room);
    return rooms;
}

} // namespace platform
