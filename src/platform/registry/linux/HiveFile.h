#pragma once

#include "platform/file/FileAccess.h"
#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform::registry {

// One root's hive file, parsed once per state of the file: the parse is kept while the
// file's identity (inode, size, times) stays the same. Writes take an exclusive lock shared
// with every other process, change the hive as the file holds it then, and replace the file
// atomically (temporary file, fsync, rename, fsync of the folder). Between beginBatch and
// endBatch the lock is kept and the changes stay in memory, to be written once at the end.
// A file that is not intact is never written.
class HiveFile {
public:
    // Whether this process may write the hive (the file, or the folder that will hold it).
    using WriteCheck = std::function<bool(const std::filesystem::path& file)>;
    // Called with the complete temporary file just before it replaces the hive.
    using ReplaceHook = std::function<void(const std::filesystem::path& temporary)>;
    // Called after each read of the file, with its name.
    using ReadHook = std::function<void(const std::filesystem::path& file)>;

    struct Settings {
        std::string rootName;                          // "HKEY_CURRENT_USER"
        std::filesystem::path file;
        std::vector<std::vector<std::string>> defaultKeys; // keys that exist even in a new hive
        mode_t fileMode = 0600;                        // for a new file and a new folder
        mode_t folderMode = 0700;
        WriteCheck canWrite;                           // null: the file system's answer
        ReplaceHook beforeReplace;
        ReadHook afterRead;
    };

    explicit HiveFile(Settings settings);
    ~HiveFile();
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    const std::string& rootName() const { return m_settings.rootName; }
    // Runs look on the hive as the file holds it now (with the changes of a batch not yet
    // written), and returns what look returns. The hive must not be kept past the call.
    Status inspect(const std::function<Status(const Hive&)>& look);
    bool writable() const;

    // Runs change on the hive as the file holds it now, the file locked against other
    // writers, and writes the result when change returns kErrorSuccess (in a batch: at its
    // end). Statuses: kErrorAccessDenied (not writable), kErrorRegistryCorrupt (the file is
    // not intact), kErrorRegistryIoFailed (lock, write or rename failed), or change's own.
    Status update(const std::function<Status(Hive&)>& change);

    // Batches nest; the outermost end writes what the batch changed and releases the lock.
    // endBatch returns kErrorRegistryIoFailed when that write fails (the file is then as it
    // was before the batch), else kErrorSuccess.
    void beginBatch();
    Status endBatch();
    // Whether the end of the batch will write changes: the outermost one, with changes.
    bool batchWillWrite();
    // endBatch, calling beforeRename with the complete temporary just before it replaces
    // the file (before the Settings' own hook); not called when nothing is written.
    Status endBatch(const ReplaceHook& beforeRename);
    // Runs work with the file locked against other writers; the lock's failure otherwise.
    Status whileLocked(const std::function<void()>& work);
    const std::filesystem::path& file() const { return m_settings.file; }

    // The file system's answer to WriteCheck.
    static bool fileSystemAllowsWriting(const std::filesystem::path& file);

private:
    std::shared_ptr<Hive> load(platform::file::FileIdentity& identity) const;
    // The parse of the file as it is now: the kept one while the file is unchanged, or
    // while a batch holds changes not yet written.
    Hive& current();
    Status lock();
    void unlock();
    Status flush(const ReplaceHook& beforeRename = {});

    Settings m_settings;
    std::mutex m_mutex;
    platform::file::FileIdentity m_cachedIdentity;
    std::shared_ptr<Hive> m_cached;
    bool m_unwritten = false; // m_cached holds changes the file does not have yet
    int m_lockFd = -1;        // the lock of the file, held by a write or a batch
    int m_batchDepth = 0;
};

} // namespace platform::registry
