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

namespace file = platform::file;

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
    // The hive is replaced by renaming another file over it, so an existing file needs a writable
    // folder as well.
    if (std::filesystem::exists(file, error))
        return mayWrite(file) && mayWrite(file.parent_path());
    // The folder is made at the first write: its nearest existing ancestor decides.
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::exists(folder, error))
            return std::filesystem::is_directory(folder, error) && mayWrite(folder);
        // The root is its own parent, so the walk has to stop here instead of testing it forever.
        if (folder == folder.parent_path())
            break;
    }
    return false;
}

bool HiveFile::writable() const
{
    return m_settings.canWrite(m_settings.file);
}

// Never returns null: a missing file gives a hive with just the default keys, which the first
// update can write out, while an unreadable, oversized or partly understood file gives one marked
// as damaged, which update refuses.
std::shared_ptr<Hive> HiveFile::load(file::FileIdentity& identity) const
{
    auto hive = std::make_shared<Hive>(m_settings.rootName);
    identity = {};
    const file::FileRead read = m_settings.file.empty() ? file::FileRead{file::ReadStatus::Unreadable, {}, false, {}}
                                                        : file::readRegularFile(m_settings.file, kMaxHiveBytes);
    if (m_settings.afterRead && read.status != file::ReadStatus::Missing)
        m_settings.afterRead(m_settings.file);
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
    // These go into the parse only; m_unwritten is not set, so they reach the file with the next
    // successful change.
    for (const auto& path : m_settings.defaultKeys)
        hive->ensure(path);
    return hive;
}

Hive& HiveFile::current()
{
    // Unwritten changes exist only in m_cached, so a reload here would lose them. A file that does
    // not exist has no identity to compare and is loaded anew on each call.
    if (!m_unwritten) {
        const file::FileIdentity now = file::identityOf(m_settings.file);
        if (!m_cached || !now.exists || now != m_cachedIdentity)
            m_cached = load(m_cachedIdentity);
    }
    return *m_cached;
}

// look runs with m_mutex held, and that mutex is not recursive: it must not call inspect, update
// or the batch methods of the same HiveFile.
Status HiveFile::inspect(const std::function<Status(const Hive&)>& look)
{
    const std::lock_guard guard(m_mutex);
    return look(current());
}

Status HiveFile::lock()
{
    if (m_lockFd >= 0)
        return kErrorSuccess;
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

    // The lock is on a file of its own because flush() renames a new file over the hive: a lock on
    // the hive itself would stay with the replaced inode.
    const std::filesystem::path lockPath = m_settings.file.string() + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, m_settings.fileMode);
    if (fd < 0) {
        debugLog(lockPath.string() + ": cannot be opened (" + errnoText(errno) + ")");
        return kErrorRegistryIoFailed;
    }
    bool locked = false;
    for (int attempt = 0; attempt < kLockAttempts && !locked; ++attempt) {
        locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK && errno != EINTR)
            break;
        if (!locked)
            std::this_thread::sleep_for(kLockRetryDelay);
    }
    if (!locked) {
        debugLog(lockPath.string() + ": the hive stays locked by another writer");
        ::close(fd);
        return kErrorRegistryIoFailed;
    }
    m_lockFd = fd;
    return kErrorSuccess;
}

// Closing the descriptor releases the flock. The lock file stays, since deleting it would let two
// writers lock different inodes under one name.
void HiveFile::unlock()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

Status HiveFile::update(const std::function<Status(Hive&)>& change)
{
    if (!writable())
        return kErrorAccessDenied;
    const std::lock_guard guard(m_mutex);
    if (const Status locked = lock(); locked != kErrorSuccess)
        return locked;
    // Under the lock no other writer changes the file: the kept parse is what it holds.
    Hive& hive = current();
    Status status = kErrorRegistryCorrupt;
    if (hive.intact()) {
        status = change(hive);
        if (status == kErrorSuccess)
            m_unwritten = true;
    }
    // The lock, taken by the batch's first update, is kept even when change fails; endBatch
    // releases it.
    if (m_batchDepth > 0)
        return status;
    const Status written = flush();
    unlock();
    return status == kErrorSuccess ? written : status;
}

void HiveFile::beginBatch()
{
    const std::lock_guard guard(m_mutex);
    ++m_batchDepth;
}

Status HiveFile::endBatch()
{
    return endBatch({});
}

bool HiveFile::batchWillWrite()
{
    const std::lock_guard guard(m_mutex);
    return m_batchDepth == 1 && m_unwritten;
}

Status HiveFile::endBatch(const ReplaceHook& beforeRename)
{
    const std::lock_guard guard(m_mutex);
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return kErrorSuccess;
    const Status written = flush(beforeRename);
    unlock();
    return written;
}

Status HiveFile::whileLocked(const std::function<void()>& work)
{
    const std::lock_guard guard(m_mutex);
    const bool held = m_lockFd >= 0;
    if (const Status locked = lock(); locked != kErrorSuccess)
        return locked;
    work();
    if (!held)
        unlock();
    return kErrorSuccess;
}

Status HiveFile::flush(const ReplaceHook& beforeRename)
{
    if (!m_unwritten)
        return kErrorSuccess;
    m_unwritten = false;
    file::removeStaleTemporaries(m_settings.file, kTemporariesStaleUnderLock);
    file::ReplaceOptions options;
    options.newFileMode = m_settings.fileMode;
    options.beforeRename = [&](const std::filesystem::path& temporary) {
        if (beforeRename)
            beforeRename(temporary);
        if (m_settings.beforeReplace)
            m_settings.beforeReplace(temporary);
    };
    const file::ReplaceResult replaced = file::replaceFileWith(
        m_settings.file, [&](const file::ContentSink& sink) { return writeHive(*m_cached, sink); }, options);
    if (!replaced.message.empty())
        debugLog(replaced.message);
    if (!replaced.ok) {
        m_cached.reset(); // it holds what the file does not: read the file again
        return kErrorRegistryIoFailed;
    }
    // Still under the lock: the file is the one just written.
    m_cachedIdentity = file::identityOf(m_settings.file);
    return kErrorSuccess;
}

HiveFile::~HiveFile()
{
    const std::lock_guard guard(m_mutex);
    flush();
    unlock();
}

} // namespace platform::registry
