#pragma once

#include "HiveFile.h"
#include "platform/registry/Registry.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::registry {

// The registry on Linux: one hive file per root (HiveFile), HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE only; every other root is an invalid handle, as HKEY_DYN_DATA is on
// the NT family. A handle remembers its key's path and the rights it was opened with, and
// every call looks at the hive as the file holds it at that moment.
class FileRegistry final : public Registry {
public:
    struct Options {
        std::filesystem::path currentUserFolder;
        std::filesystem::path localMachineFolder;
        HiveFile::WriteCheck canWrite;        // null: the file system's answer
        HiveFile::ReplaceHook beforeReplace;  // null: nothing between writing and renaming
        HiveFile::ReadHook afterRead;         // null: nothing after a read of a hive file

        // PELMAR_REGISTRY_DIR for both roots when it is set; otherwise
        // $XDG_CONFIG_HOME/pelmar-free/registry (default ~/.config) for the user's and
        // /var/lib/pelmar-free/registry for the machine's.
        static Options fromEnvironment();
    };

    explicit FileRegistry(Options options);

    Status openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result) override;
    Status queryValue(Handle key, const std::string& name, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* size) override;
    Status setValue(Handle key, const std::string& name, std::uint32_t type,
                    const std::uint8_t* data, std::uint32_t size) override;
    Status deleteValue(Handle key, const std::string& name) override;
    Status closeKey(Handle key) override;
    // Both hives hold their changes until the batch ends, under their locks; an end that
    // writes both writes them as one (a journal the next start completes after a crash).
    void beginBatch() override;
    Status endBatch() override;

private:
    struct OpenKey {
        HiveFile* hive = nullptr;
        std::vector<std::string> path; // names below the root, as the hive spells them
        std::uint32_t granted = 0;
    };

    Status resolve(Handle key, OpenKey& open);
    // The journal of an end of batch that writes both hives, beside the machine's.
    std::filesystem::path journalFile() const;
    // Renames what a journal left by a crash names, then removes the journal.
    void completeJournal();

    HiveFile m_currentUser;
    HiveFile m_localMachine;
    std::mutex m_mutex;
    std::map<Handle, OpenKey> m_open;
    Handle m_nextHandle;
};

} // namespace platform::registry
