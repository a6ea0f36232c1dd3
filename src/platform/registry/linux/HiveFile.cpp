#include "HiveFile.h"

#include "platform/registry/RegFileFormat.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

namespace {

// Anything larger is not a hive this program wrote: it is neither read nor written.
constexpr off_t kMaxHiveBytes = 64 * 1024 * 1024;
// Another writer holds the lock for the length of one small write; waiting longer than
// this means it is stuck, and the write fails instead of hanging the program.
constexpr int kLockAttempts = 500;
constexpr std::chrono::milliseconds kLockRetryDelay{10};
constexpr const char* kTemporarySuffix = ".XXXXXX";

std::string errnoText(int error)
{
    return std::string(std::strerror(error));
}

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& text, std::size_t expected)
{
    text.clear();
    text.reserve(expected);
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > static_cast<std::size_t>(kMaxHiveBytes))
            return false;
    }
}

bool mayWrite(const std::filesystem::path& path)
{
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

} // namespace

HiveFile::HiveFile(Settings settings) : m_settings(std::move(settings))
{
    if (!m_settings.canWrite)
        m_settings.canWrite = &HiveFile::fileSystemAllowsWriting;
}

bool HiveFile::fileSystemAllowsWriting(const std::filesystem::path& file)
{
    if (file.empty())
        return false;
    std::error_code error;
    if (std::filesystem::exists(file, error))
        return mayWrite(file) && mayWrite(file.parent_path());
    // The folder is made at the first write: its nearest existing ancestor decides.
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder, error))
            return std::filesystem::is_directory(folder, error) && mayWrite(folder);
        if (folder == folder.parent_path())
            break;
    }
    return false;
}

bool HiveFile::writable() const
{
    return m_settings.canWrite(m_settings.file);
}

std::shared_ptr<Hive> HiveFile::load(Identity& identity) const
{
    auto hive = std::make_shared<Hive>(m_settings.rootName);
    identity = Identity{};
    const Descriptor fd(m_settings.file.empty() ? -1 : ::open(m_settings.file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (m_settings.file.empty() || errno != ENOENT) {
            debugLog(m_settings.file.string() + ": cannot be read (" + errnoText(errno) + "), kept as it is");
            hive->markDamaged(1);
        }
    } else {
        struct stat st {};
        std::string bytes;
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxHiveBytes
            || !readAll(fd.get(), bytes, static_cast<std::size_t>(st.st_size))) {
            debugLog(m_settings.file.string() + ": not a readable hive file, kept as it is");
            hive->markDamaged(1);
        } else {
            identity = {true, st.st_dev, st.st_ino, st.st_size,
                        st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
                        st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
            *hive = parseHive(bytes, m_settings.rootName);
            if (!hive->intact()) {
                debugLog(m_settings.file.string() + ": line " + std::to_string(hive->firstDamagedLine())
                         + " not understood; the hive is read as far as it can be and not written");
            }
        }
    }
    for (const auto& path : m_settings.defaultKeys)
        hive->ensure(path);
    return hive;
}

std::shared_ptr<const Hive> HiveFile::read()
{
    Identity now;
    struct stat st {};
    if (!m_settings.file.empty() && ::stat(m_settings.file.c_str(), &st) == 0) {
        now = {true, st.st_dev, st.st_ino, st.st_size,
               st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
               st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
    }
    const std::lock_guard lock(m_mutex);
    if (m_cached && now.exists && now == m_cachedIdentity)
        return m_cached;
    Identity loaded;
    auto hive = load(loaded);
    m_cached = hive;
    m_cachedIdentity = loaded;
    return hive;
}

Status HiveFile::update(const std::function<Status(Hive&)>& change)
{
    if (!writable())
        return kErrorAccessDenied;
    const std::filesystem::path folder = m_settings.file.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) {
            debugLog(folder.string() + ": cannot be made (" + error.message() + ")");
            return kErrorRegistryIoFailed;
        }
        std::filesystem::permissions(folder, static_cast<std::filesystem::perms>(m_settings.folderMode), error);
    }

    const std::filesystem::path lockPath = m_settings.file.string() + ".lock";
    const Descriptor lockFd(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, m_settings.fileMode));
    if (lockFd.get() < 0) {
        debugLog(lockPath.string() + ": cannot be opened (" + errnoText(errno) + ")");
        return kErrorRegistryIoFailed;
    }
    bool locked = false;
    for (int attempt = 0; attempt < kLockAttempts && !locked; ++attempt) {
        locked = ::flock(lockFd.get(), LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (!locked)
            std::this_thread::sleep_for(kLockRetryDelay);
    }
    if (!locked) {
        debugLog(lockPath.string() + ": the hive stays locked by another writer");
        return kErrorRegistryIoFailed;
    }

    // The lock is released when lockFd closes, after the new file is in place.
    Identity identity;
    const auto hive = load(identity);
    if (!hive->intact())
        return kErrorRegistryCorrupt;
    const Status status = change(*hive);
    if (status != kErrorSuccess)
        return status;
    removeStaleTemporaries();
    const Status written = replace(writeHive(*hive));
    const std::lock_guard cacheLock(m_mutex);
    m_cached.reset();
    return written;
}

Status HiveFile::replace(const std::string& text) const
{
    const std::filesystem::path folder = m_settings.file.parent_path();
    std::string pattern = (folder / ("." + m_settings.file.filename().string() + kTemporarySuffix)).string();
    Descriptor fd(::mkstemp(pattern.data()));
    if (fd.get() < 0) {
        debugLog(pattern + ": cannot be made (" + errnoText(errno) + ")");
        return kErrorRegistryIoFailed;
    }
    const std::filesystem::path temporary = pattern;
    ::fcntl(fd.get(), F_SETFD, FD_CLOEXEC);

    // The new file keeps the old one's mode and owner.
    struct stat old {};
    if (::stat(m_settings.file.c_str(), &old) == 0) {
        ::fchmod(fd.get(), old.st_mode & 07777);
        if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
            debugLog(temporary.string() + ": owner not kept (" + errnoText(errno) + ")");
    } else {
        ::fchmod(fd.get(), m_settings.fileMode);
    }

    if (!writeAll(fd.get(), text) || ::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) {
        debugLog(temporary.string() + ": write failed (" + errnoText(errno) + "); the hive is unchanged");
        ::unlink(temporary.c_str());
        return kErrorRegistryIoFailed;
    }
    if (m_settings.beforeReplace)
        m_settings.beforeReplace(temporary);
    if (::rename(temporary.c_str(), m_settings.file.c_str()) != 0) {
        debugLog(m_settings.file.string() + ": rename failed (" + errnoText(errno) + "); the hive is unchanged");
        ::unlink(temporary.c_str());
        return kErrorRegistryIoFailed;
    }
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.get() < 0 || ::fsync(folderFd.get()) != 0)
        debugLog(folder.string() + ": folder not synced (" + errnoText(errno) + ")");
    return kErrorSuccess;
}

void HiveFile::removeStaleTemporaries() const
{
    // Only a writer holding the lock makes temporaries, so any left now belong to a
    // writer that died before its rename.
    const std::string prefix = "." + m_settings.file.filename().string() + ".";
    const std::size_t length = prefix.size() + std::strlen(kTemporarySuffix) - 1;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_settings.file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == length && name.compare(0, prefix.size(), prefix) == 0
            && entry.is_regular_file(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

} // namespace platform::registry
