#include "HiveFile.h"

#include "platform/registry/RegFileFormat.h"
#include "platform/file/linux/Descriptor.h"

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

namespace file = platform::file;
using file::Descriptor;

namespace {

// Anything larger is not a hive this program wrote: it is neither read nor written.
constexpr std::size_t kMaxHiveBytes = 64 * 1024 * 1024;
// Another writer holds the lock for the length of one small write; waiting longer than
// this means it is stuck, and the write fails instead of hanging the program.
constexpr int kLockAttempts = 500;
constexpr std::chrono::milliseconds kLockRetryDelay{10};
// Only a writer holding the lock makes temporaries, so any left when it is taken belong
// to a writer that died before its rename, however young they are.
constexpr std::chrono::seconds kTemporariesStaleUnderLock{0};

std::string errnoText(int error)
{
    return std::string(std::strerror(error));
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

std::shared_ptr<Hive> HiveFile::load(file::FileIdentity& identity) const
{
    auto hive = std::make_shared<Hive>(m_settings.rootName);
    identity = {};
    const file::FileRead read = m_settings.file.empty() ? file::FileRead{file::ReadStatus::Unreadable, {}, false, {}}
                                                        : file::readRegularFile(m_settings.file, kMaxHiveBytes);
    if (read.status == file::ReadStatus::Ok && !read.truncated) {
        identity = read.identity;
        *hive = parseHive(read.bytes, m_settings.rootName);
        if (!hive->intact()) {
            debugLog(m_settings.file.string() + ": line " + std::to_string(hive->firstDamagedLine())
                     + " not understood; the hive is read as far as it can be and not written");
        }
    } else if (read.status != file::ReadStatus::Missing) {
        debugLog(m_settings.file.string() + ": not a readable hive file, kept as it is");
        hive->markDamaged(1);
    }
    for (const auto& path : m_settings.defaultKeys)
        hive->ensure(path);
    return hive;
}

std::shared_ptr<const Hive> HiveFile::read()
{
    const file::FileIdentity now = file::identityOf(m_settings.file);
    const std::lock_guard lock(m_mutex);
    if (m_cached && now.exists && now == m_cachedIdentity)
        return m_cached;
    file::FileIdentity loaded;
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
    file::FileIdentity identity;
    const auto hive = load(identity);
    if (!hive->intact())
        return kErrorRegistryCorrupt;
    const Status status = change(*hive);
    if (status != kErrorSuccess)
        return status;
    file::removeStaleTemporaries(m_settings.file, kTemporariesStaleUnderLock);
    const Status written = replace(writeHive(*hive));
    const std::lock_guard cacheLock(m_mutex);
    m_cached.reset();
    return written;
}

Status HiveFile::replace(const std::string& text) const
{
    file::ReplaceOptions options;
    options.newFileMode = m_settings.fileMode;
    options.beforeRename = m_settings.beforeReplace;
    const file::ReplaceResult replaced = file::replaceFile(m_settings.file, text, options);
    if (!replaced.message.empty())
        debugLog(replaced.message);
    return replaced.ok ? kErrorSuccess : kErrorRegistryIoFailed;
}

} // namespace platform::registry
