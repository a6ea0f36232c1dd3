#include "platform/file/FileAccess.h"
#include "platform/file/TemporaryName.h"
#include "platform/file/linux/Descriptor.h"
#include "platform/file/linux/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform::file {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFirstReadBytes = 64 * 1024; // for files whose size says nothing (/proc)
constexpr std::int64_t kNanosPerSecond = 1000000000;

std::string errnoText(int error)
{
    return std::strerror(error);
}

std::int64_t nanos(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * kNanosPerSecond + time.tv_nsec;
}

// Shared by readRegularFile and identityOf, so an identity kept from a read can be compared with a
// later look at the name.
FileIdentity identityFrom(const struct stat& st)
{
    return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size), nanos(st.st_mtim), nanos(st.st_ctim)};
}

// A single write may take only part of the bytes, so the loop goes on from where the last one
// stopped. On failure errno is left for the caller's message.
bool writeAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the temporary the old file's owner and group before any byte is written. False when
// the file belongs to someone else and this process cannot keep it theirs.
bool takeOverOwner(int fd, const struct stat& old, std::string& message)
{
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        const int error = errno;
        if (old.st_uid != ::geteuid()) {
            message = "owned by user " + std::to_string(old.st_uid) + ", which this process cannot keep ("
                + errnoText(error) + "); left as it is";
            return false;
        }
        message = "group " + std::to_string(old.st_gid) + " not kept (" + errnoText(error) + ")";
    }
    return true;
}

// The process's umask, read without changing it (umask(2) can only set it, and another
// thread could create a file in between). Without the kernel's line: the strictest.
mode_t currentUmask()
{
    const FileRead status = readRegularFile("/proc/self/status", kFirstReadBytes);
    const std::size_t at = status.bytes.find("\nUmask:");
    mode_t mask = 077;
    if (at != std::string::npos) {
        const char* digits = status.bytes.c_str() + at + 7;
        while (*digits == '\t' || *digits == ' ')
            ++digits;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(digits, status.bytes.c_str() + status.bytes.size(), value, 8);
        if (error == std::errc() && end != digits && value <= 0777)
            mask = static_cast<mode_t>(value);
    }
    return mask;
}

} // namespace

int openRegularFile(const char* path, ReadStatus& status, struct stat& st)
{
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for good if none comes.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a part of the path before the last is not a folder, so no file can stand
        // at the name.
        if (errno == ENOENT || errno == ENOTDIR)
            status = ReadStatus::Missing;
        else if (errno == ENXIO) // a socket, or a terminal that is no one's
            status = ReadStatus::NotAFile;
        else
            status = ReadStatus::Unreadable;
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        status = S_ISREG(st.st_mode) ? ReadStatus::Unreadable : ReadStatus::NotAFile;
        ::close(fd);
        return -1;
    }
    status = ReadStatus::Ok;
    return fd;
}

FileRead readRegularFile(const fs::path& file, std::size_t maxBytes)
{
    FileRead result;
    struct stat st {};
    const Descriptor fd(openRegularFile(file.c_str(), result.status, st));
    if (fd.get() < 0)
        return result;
    result.identity = identityFrom(st);

    // One byte past the bound tells a file that is longer.
    const std::size_t limit = maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
    // One byte more than the stated size leaves room for the read that finds the end: a 100-byte
    // file gets 101 bytes, and the buffer need not grow unless the file does.
    const std::size_t announced = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : kFirstReadBytes;
    std::string& bytes = result.bytes;
    bytes.resize(std::min(announced, limit));
    std::size_t have = 0;
    while (true) {
        // A full buffer either has reached the limit, which ends the read, or doubles up to it. It
        // starts with at least one byte, even for a maxBytes of 0, so doubling always makes
        // progress.
        if (have == bytes.size()) {
            if (bytes.size() >= limit)
                break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already read are dropped, so a failed read never passes for a short file; the
            // identity stays filled in.
            result.status = ReadStatus::Unreadable;
            bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    // With maxBytes 10, up to 11 bytes are read: 11 set truncated and are cut to 10, while exactly
    // 10 do not.
    result.truncated = have > maxBytes;
    bytes.resize(std::min(have, maxBytes));
    result.status = ReadStatus::Ok;
    return result;
}

bool isRegularFile(const fs::path& file)
{
    ReadStatus status = ReadStatus::Missing;
    struct stat st {};
    // Opening needs the right to read, so a regular file this process may not read gives false
    // here, unlike in isAbsentOrRegularFile.
    return Descriptor(openRegularFile(file.c_str(), status, st)).get() >= 0;
}

bool isAbsentOrRegularFile(const fs::path& file)
{
    ReadStatus status = ReadStatus::Missing;
    struct stat st {};
    const Descriptor fd(openRegularFile(file.c_str(), status, st));
    if (status == ReadStatus::Unreadable) // a file this process may not read: its status tells
        return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    return status != ReadStatus::NotAFile;
}

FileIdentity identityOf(const fs::path& file)
{
    struct stat st {};
    // Any failure of stat, not only a missing file, gives the default identity with exists false.
    if (file.empty() || ::stat(file.c_str(), &st) != 0)
        return {};
    return identityFrom(st);
}

ReplaceResult replaceFileWith(const fs::path& file, const std::function<bool(const ContentSink&)>& produce,
                              const ReplaceOptions& options)
{
    ReplaceResult result;
    // The name itself: a link there is replaced, so what it points to lends the new file
    // neither its mode nor its owner.
    struct stat old {};
    const bool named = ::lstat(file.c_str(), &old) == 0;
    if (!named && errno != ENOENT) {
        result.message = file.string() + ": " + errnoText(errno);
        return result;
    }
    const bool exists = named && !S_ISLNK(old.st_mode);
    if (exists && !S_ISREG(old.st_mode)) {
        result.message = file.string() + ": not a regular file; left as it is";
        return result;
    }
    // Never a set-user-ID, set-group-ID or sticky bit: the program's files need none.
    const mode_t mode = exists ? old.st_mode & 0777
        : options.newFileMode ? static_cast<mode_t>(*options.newFileMode & 0777)
                              : 0666 & ~currentUmask();

    const fs::path folder = folderOf(file);
    fs::path temporary;
    int created = -1;
    // Made private: no one else may open it while it is written; its mode comes before the rename.
    for (int attempt = 0; attempt < kTemporaryNameAttempts && created < 0; ++attempt) {
        temporary = freshTemporaryOf(file);
        created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (created < 0 && errno != EEXIST)
            break;
    }
    const Descriptor fd(created);
    if (fd.get() < 0) {
        result.message = temporary.string() + ": cannot be made (" + errnoText(errno) + ")";
        return result;
    }
    // Marks the temporary as live for removeStaleTemporaries until the rename.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);

    auto fail = [&](std::string message) {
        ::unlink(temporary.c_str());
        result.message = std::move(message);
        return result;
    };
    if (exists && !takeOverOwner(fd.get(), old, result.message))
        return fail(file.string() + ": " + result.message);
    if (!produce([&](std::string_view piece) { return writeAll(fd.get(), piece); }) || ::fsync(fd.get()) != 0)
        return fail(temporary.string() + ": write failed (" + errnoText(errno) + "); " + file.string() + " unchanged");
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd.get(), mode) != 0)
        return fail(temporary.string() + ": mode not set (" + errnoText(errno) + "); " + file.string() + " unchanged");
    if (options.beforeRename)
        options.beforeRename(temporary);
    if (::rename(temporary.c_str(), file.c_str()) != 0)
        return fail(file.string() + ": rename failed (" + errnoText(errno) + "); unchanged");
    result.ok = true;
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0 || ::fsync(folderFd.get()) != 0) {
        if (!result.message.empty())
            result.message += "; ";
        result.message += folder.string() + ": folder not synced (" + errnoText(errno) + ")";
    }
    return result;
}

std::size_t removeStaleTemporaries(const fs::path& file, std::chrono::seconds olderThan)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t cutoff = nanos(now) - static_cast<std::int64_t>(olderThan.count()) * kNanosPerSecond;
    std::size_t removed = 0;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty walk, and 0 is
    // returned.
    for (const auto& entry : fs::directory_iterator(folderOf(file), error)) {
        if (!isTemporaryNameOf(file, entry.path().filename().string()))
            continue;
        // O_NOFOLLOW refuses a link at the name, and O_NONBLOCK keeps a FIFO from holding up the
        // walk.
        const Descriptor fd(::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        // The age test also covers a writer that has created its temporary but not locked it yet,
        // as long as olderThan exceeds that short gap.
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || nanos(st.st_mtim) > cutoff)
            continue;
        // The kernel drops a lock when its holder's process ends, so a killed writer's temporary
        // can be locked here.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue; // its writer is still at work
        // The name must still be the file just locked.
        struct stat named {};
        // A writer may have renamed its temporary between the opening and the lock. lstat then
        // finds no file, or one with another inode, and nothing is deleted.
        if (::lstat(entry.path().c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino
            && ::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace platform::file
