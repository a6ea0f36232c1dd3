#include "ReclaimHelper.h"

#include "platform/file/FileAccess.h"
#include "platform/file/linux/Descriptor.h"
#include "platform/ShutdownSettings.h"
#include "platform/linux/CgroupMemory.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/swap.h>
#include <unistd.h>

namespace platform::helper {

namespace {

// /proc/meminfo and /proc/swaps are a few kilobytes.
constexpr std::size_t kMaxTextBytes = 1 << 20;

// What the available memory must still hold once an area's pages have come back: room for
// the programs that run to go on, so that taking swap off never starts the OOM killer.
constexpr std::int64_t kSwapReserveBytes = std::int64_t(64) << 20;

std::string readText(const std::string& path)
{
    return file::readRegularFile(path, kMaxTextBytes).bytes;
}

MemoryFigures readFigures(const std::string& procRoot)
{
    return parseMemoryFigures(readText(procRoot + "/meminfo"));
}

// Writes `value` into an existing file under /proc/sys: no file is ever made, no link
// followed. 0, or the errno.
int writeSetting(const std::string& path, std::string_view value)
{
    // Without O_NONBLOCK a FIFO there would make the open wait for a reader; only a regular
    // file (what /proc/sys holds) is written.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return EINVAL;
    }
    int error = 0;
    if (write(fd, value.data(), value.size()) != static_cast<ssize_t>(value.size()))
        error = errno != 0 ? errno : EIO;
    if (close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The "\ooo" escapes of /proc/swaps undone.
std::string unescapeOctal(std::string_view escaped)
{
    std::string text;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && escaped.size() - i > 3) {
            int code = 0;
            const auto [p, error] = std::from_chars(escaped.data() + i + 1, escaped.data() + i + 4, code, 8);
            if (error == std::errc() && p == escaped.data() + i + 4) {
                text += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        text += escaped[i];
    }
    return text;
}

// A path as one word of a line: blanks, backslashes and control bytes as "\ooo".
std::string escapeOctal(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == '\\' || byte == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\%03o", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

class RealSwapCalls final : public SwapCalls {
public:
    int swapOff(const std::string& path) override { return ::swapoff(path.c_str()) == 0 ? 0 : errno; }
    int swapOn(int fd, const std::string&, int flags) override
    {
        // The descriptor's own name: the file it holds, whatever the path names by now.
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        return ::swapon(self.c_str(), flags) == 0 ? 0 : errno;
    }
};

// Opens a swap area without following a link at its name or waiting on it; -1 when it
// cannot be opened.
int openArea(const std::string& path, struct stat& st)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// An area the helper may turn on: a block device, or a regular file of its own user (root,
// installed) that no one else may read or write. A file anyone else could change would be
// memory anyone could read or write.
bool isTrustedArea(const struct stat& st)
{
    return S_ISBLK(st.st_mode) || (S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0600);
}

// Whether two looks at an area found the same one: the same device, or the same file.
bool isSameArea(const struct stat& a, const struct stat& b)
{
    if (S_ISBLK(a.st_mode) || S_ISBLK(b.st_mode))
        return S_ISBLK(a.st_mode) && S_ISBLK(b.st_mode) && a.st_rdev == b.st_rdev;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The area that is off while the helper cycles it, kept in a file of root's under /run so
// that a helper killed before its swapon (swapoff makes it the OOM killer's first choice)
// leaves what the next run needs to put it back: its name, its flags and what it was. /run
// is emptied at boot, when the system turns its swap on itself.
constexpr const char* kStrandedAreaFile = "/run/pelmar-free-helper.swap-off";

struct StrandedArea {
    SwapArea area;
    struct stat identity {};
};

std::string recordText(const SwapArea& area, const struct stat& st)
{
    return escapeOctal(area.path) + '\n' + std::to_string(area.flags) + ' ' + (S_ISBLK(st.st_mode) ? "device " : "file ")
        + std::to_string(st.st_dev) + ' ' + std::to_string(st.st_ino) + ' ' + std::to_string(st.st_rdev) + '\n';
}

std::optional<StrandedArea> parseRecord(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::string path, kind;
    StrandedArea stranded;
    std::uint64_t dev = 0, ino = 0, rdev = 0;
    if (!(in >> path >> stranded.area.flags >> kind >> dev >> ino >> rdev) || (kind != "device" && kind != "file"))
        return std::nullopt;
    stranded.area.path = unescapeOctal(path);
    stranded.identity.st_mode = kind == "device" ? S_IFBLK : S_IFREG;
    stranded.identity.st_dev = static_cast<dev_t>(dev);
    stranded.identity.st_ino = static_cast<ino_t>(ino);
    stranded.identity.st_rdev = static_cast<dev_t>(rdev);
    return stranded;
}

// 0, or the errno that kept the record from being made.
int recordStranded(const std::string& root, const SwapArea& area, const struct stat& st)
{
    file::ReplaceOptions options;
    options.newFileMode = 0600;
    return file::replaceFile(root + kStrandedAreaFile, recordText(area, st), options).ok ? 0 : EIO;
}

void forgetStranded(const std::string& root)
{
    ::unlink((root + kStrandedAreaFile).c_str());
}

// Turns `area` back on through a descriptor opened now, only when it is still trusted and
// the very file or device `identity` describes; else EPERM.
int putBack(const std::string& root, const SwapArea& area, const struct stat& identity, SwapCalls& calls)
{
    struct stat now {};
    const file::Descriptor fd(openArea(root + area.path, now));
    if (fd.get() < 0 || !isTrustedArea(now) || !isSameArea(identity, now))
        return EPERM;
    return calls.swapOn(fd.get(), area.path, area.flags);
}

// Puts back an area a killed run left off: true when none is left off (none was, it is on
// again, or the system put it back), false when it stays off (told on `errors`).
bool restoreStrandedArea(const std::string& root, SwapCalls& calls, std::ostream& errors)
{
    const file::FileRead read = file::readRegularFile(root + kStrandedAreaFile, 4096);
    if (read.status == file::ReadStatus::Missing)
        return true;
    const std::optional<StrandedArea> stranded = read.status == file::ReadStatus::Ok && !read.truncated
        ? parseRecord(read.bytes)
        : std::nullopt;
    if (!stranded) {
        errors << "a damaged record of a swap area left off was removed\n";
        forgetStranded(root);
        return true;
    }
    for (const SwapArea& area : parseSwaps(readText(root + "/proc/swaps")))
        if (area.path == stranded->area.path) {
            forgetStranded(root);
            return true;
        }
    if (const int error = putBack(root, stranded->area, stranded->identity, calls); error != 0) {
        errors << "a swap area a killed run left off stays off (errno " << error << ")\n";
        return false;
    }
    forgetStranded(root);
    return true;
}

// Takes one area off and puts it back on, the area checked through an open descriptor
// before each step: it must be trusted before it goes off, and after, still be the very
// file or device that went off, and still trusted; else it stays off (EPERM), recorded
// for the next run to try again.
int cycleArea(const std::string& root, const SwapArea& area, SwapCalls& calls)
{
    struct stat before {};
    const file::Descriptor held(openArea(root + area.path, before));
    if (held.get() < 0 || !isTrustedArea(before))
        return EPERM;
    if (const int error = recordStranded(root, area, before); error != 0)
        return error; // no area goes off that a killed run could not put back
    if (const int error = calls.swapOff(area.path); error != 0) {
        forgetStranded(root);
        return error;
    }
    const int error = putBack(root, area, before, calls);
    if (error == 0)
        forgetStranded(root);
    return error;
}

// What a cycle of the areas came to: the first failure, else whether any area went off and
// came back, else why every area was left alone.
struct CycleOutcome {
    int error = 0;
    bool cycled = false;
    SwapCycleDecision skipped = SwapCycleDecision::NoSwapInUse;
};

// One area at a time, off and back on before the next: at most one area is ever off, and
// each is weighed against the memory available just before, once the areas before it
// have come back, and against the limits of the memory groups its pages return to. An
// area that would not go off is not put back.
CycleOutcome cycleSwap(const std::string& root, SwapCalls& calls)
{
    CycleOutcome outcome;
    const std::string procRoot = root + "/proc";
    const std::vector<SwapArea> areas = parseSwaps(readText(procRoot + "/swaps"));
    if (areas.empty()) {
        outcome.error = ENOENT;
        return outcome;
    }
    for (const SwapArea& area : areas) {
        // The groups' use changes as areas come back: read again for each.
        const auto groups = memoryGroupRooms(root + "/sys/fs/cgroup");
        const SwapCycleDecision decision = groups
            ? decideAreaCycle(area.usedKiB, readFigures(procRoot), *groups, kSwapReserveBytes)
            : SwapCycleDecision::Unknown;
        if (decision != SwapCycleDecision::Cycle) {
            if (decision != SwapCycleDecision::NoSwapInUse)
                outcome.skipped = decision;
            continue;
        }
        if (const int result = cycleArea(root, area, calls); result != 0) {
            outcome.error = outcome.error != 0 ? outcome.error : result;
            continue;
        }
        outcome.cycled = true;
    }
    return outcome;
}

// The fixed write of each action.
struct Write {
    std::string_view file; // under /proc/sys
    std::string_view value;
    bool syncFirst;
};
std::optional<Write> writeOf(ReclaimAction action)
{
    switch (action) {
    case ReclaimAction::DropFileCache:
        return Write{"/sys/vm/drop_caches", "1\n", true};
    case ReclaimAction::DropKernelObjects:
        return Write{"/sys/vm/drop_caches", "2\n", false};
    case ReclaimAction::DropAllCaches:
        return Write{"/sys/vm/drop_caches", "3\n", true};
    case ReclaimAction::CompactMemory:
        return Write{"/sys/vm/compact_memory", "1\n", false};
    case ReclaimAction::CycleSwap:
    case ReclaimAction::EmptyWorkingSets:
    case ReclaimAction::ClearPageFileAtShutdown:
    case ReclaimAction::FlushSystemCache:
    case ReclaimAction::PurgeSystemCaches:
        break;
    }
    return std::nullopt;
}

ReclaimResult perform(ReclaimAction action, const std::string& root, SwapCalls& swap, bool restored)
{
    const std::string procRoot = root + "/proc";
    ReclaimResult result;
    result.action = action;
    result.before = readFigures(procRoot);
    int error = 0;
    if (const auto write = writeOf(action)) {
        if (write->syncFirst)
            sync(); // dirty pages are not clean cache: written out first, they can go too
        const std::string path = procRoot + std::string(write->file);
        error = writeSetting(path, write->value);
        // A kernel built without compaction has no such file.
        if (error == ENOENT && action == ReclaimAction::CompactMemory) {
            result.outcome = ReclaimResult::Outcome::Skipped;
            result.reason = "unsupported";
            return result;
        }
    } else {
        const SwapCycleDecision decision = decideSwapCycle(result.before, 0);
        if (decision == SwapCycleDecision::NoSwapInUse || decision == SwapCycleDecision::Unknown) {
            result.outcome = ReclaimResult::Outcome::Skipped;
            result.reason = std::string(swapCycleSkipReason(decision));
            return result;
        }
        if (!restored) {
            result.outcome = ReclaimResult::Outcome::Failed;
            result.error = EBUSY; // one area off already: no second
            return result;
        }
        const CycleOutcome cycle = cycleSwap(root, swap);
        error = cycle.error;
        if (error == 0 && !cycle.cycled) {
            result.outcome = ReclaimResult::Outcome::Skipped;
            result.reason = std::string(swapCycleSkipReason(cycle.skipped));
            return result;
        }
    }
    if (error != 0) {
        result.outcome = ReclaimResult::Outcome::Failed;
        result.error = error;
        return result;
    }
    result.outcome = ReclaimResult::Outcome::Done;
    result.after = readFigures(procRoot);
    return result;
}

// The folder of the services' drop-in, made root's (the helper's user's) and 0755 when
// missing: 0, or the errno that keeps the file out of it. A link, or a folder that another
// user could write into, is refused: what is in it decides how every service stops.
int trustedDropInFolder(const std::string& folder)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return errno;
        if (::mkdir(folder.c_str(), 0755) != 0 || ::chmod(folder.c_str(), 0755) != 0)
            return errno;
        if (::lstat(folder.c_str(), &st) != 0)
            return errno;
    }
    if (S_ISLNK(st.st_mode))
        return ELOOP;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0)
        return EPERM;
    return 0;
}

int writeServiceStopWait(const std::string& root)
{
    if (const int error = trustedDropInFolder(root + std::string(kServiceStopWaitFolder)); error != 0)
        return error;
    file::ReplaceOptions options;
    options.newFileMode = 0644;
    const file::ReplaceResult written =
        file::replaceFile(root + std::string(kServiceStopWaitFile), kServiceStopWaitText, options);
    return written.ok ? 0 : EIO;
}

// The drop-in's name removed, whatever it leads to (a link goes, never its target).
int removeServiceStopWait(const std::string& root)
{
    const std::string path = root + std::string(kServiceStopWaitFile);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return EISDIR;
    return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

} // namespace

SwapCalls& systemSwapCalls()
{
    static RealSwapCalls calls;
    return calls;
}

std::vector<SwapArea> parseSwaps(std::string_view text)
{
    std::vector<SwapArea> areas;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::istringstream line{std::string(text.substr(0, end))};
        text.remove_prefix(std::min(end + 1, text.size()));
        if (std::exchange(header, false))
            continue;
        std::string escaped, type, size;
        std::int64_t used = 0;
        int priority = 0;
        if (!(line >> escaped >> type >> size >> used >> priority) || used < 0)
            continue;
        SwapArea area;
        area.usedKiB = used;
        area.path = unescapeOctal(escaped);
        if (priority >= 0)
            area.flags = SWAP_FLAG_PREFER | (priority & SWAP_FLAG_PRIO_MASK);
        areas.push_back(std::move(area));
    }
    return areas;
}

int runReclaimHelper(std::span<const std::string_view> args, const std::string& root, SwapCalls& swap,
                     std::ostream& out, std::ostream& errors)
{
    if (args.empty()) {
        errors << "refused: no action named\n";
        return kExitRefused;
    }
    // The services' drop-in: alone on the command line.
    if (const auto shutdown = shutdownActionNamed(args.front()); shutdown && args.size() == 1) {
        restoreStrandedArea(root, swap, errors);
        const int error = *shutdown == ShutdownAction::WriteServiceStopWait ? writeServiceStopWait(root)
                                                                            : removeServiceStopWait(root);
        out << shutdownActionName(*shutdown) << (error == 0 ? std::string(" done") : " failed " + std::to_string(error))
            << '\n' << std::flush;
        return kExitDone;
    }
    std::vector<ReclaimAction> actions;
    std::set<ReclaimAction> seen;
    for (const std::string_view arg : args) {
        const auto action = reclaimActionNamed(arg);
        if (!action || !offers(kReclaimOptions, *action)) {
            errors << "refused: not an action name\n"; // never echoed: it may be anything
            return kExitRefused;
        }
        if (!seen.insert(*action).second) {
            errors << "refused: an action named twice\n";
            return kExitRefused;
        }
        actions.push_back(*action);
    }
    // Whatever the actions, an area a killed run left off is put back first.
    const bool restored = restoreStrandedArea(root, swap, errors);
    for (const ReclaimAction action : actions)
        out << formatResultLine(perform(action, root, swap, restored)) << '\n' << std::flush;
    return kExitDone;
}

} // namespace platform::helper
