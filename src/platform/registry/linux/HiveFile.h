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

// One root's hive file. Reads see the file as it is now (parsed again only when it has
// changed); writes re-read it under an exclusive lock shared with every other process,
// and replace it atomically (temporary file, fsync, rename, fsync of the folder). A file
// that is not intact is never written.
class HiveFile {
public:
    // Whether this process may write the hive (the file, or the folder that will hold it).
    using WriteCheck = std::function<bool(const std::filesystem::path& file)>;
    // Called with the complete temporary file just before it replaces the hive.
    using ReplaceHook = std::function<void(const std::filesystem::path& temporary)>;

    struct Settings {
        std::string rootName;                          // "HKEY_CURRENT_USER"
        std::filesystem::path file;
        std::vector<std::vector<std::string>> defaultKeys; // keys that exist even in a new hive
        mode_t fileMode = 0600;                        // for a new file and a new folder
        mode_t folderMode = 0700;
        WriteCheck canWrite;                           // null: the file system's answer
        ReplaceHook beforeReplace;
    };

    explicit HiveFile(Settings settings);

    const std::string& rootName() const { return m_settings.rootName; }
    std::shared_ptr<const Hive> read();
    bool writable() const;

    // Runs change on the hive as the file holds it now, the file locked against other
    // writers, and writes the result when change returns kErrorSuccess. Statuses:
    // kErrorAccessDenied (not writable), kErrorRegistryCorrupt (the file is not intact),
    // kErrorRegistryIoFailed (lock, write or rename failed), or change's own.
    Status update(const std::function<Status(Hive&)>& change);

    // The file system's answer to WriteCheck.
    static bool fileSystemAllowsWriting(const std::filesystem::path& file);

private:
    std::shared_ptr<Hive> load(platform::file::FileIdentity& identity) const;
    Status replace(const std::string& text) const;

    Settings m_settings;
    std::mutex m_mutex;
    platform::file::FileIdentity m_cachedIdentity;
    std::shared_ptr<const Hive> m_cached;
};

} // namespace platform::registry
