/*
 * Answers the registry calls from two hive files, one for the user's root and one for the
 * machine's. An open handle stands for a hive, a path and granted rights, never for a key object,
 * so queries, sets and deletes first resolve the handle, check its rights, then find the path
 * again inside a callback given to the hive's inspect or update. Names and texts arrive in
 * Windows-1252 and are converted on the way in and out. The mutex guards the handle table alone. A
 * batch spans both hives, and when both have changes its end leaves a journal that the constructor
 * completes after a crash.
 */
#include "FileRegistry.h"

#include "platform/registry/RegistryRules.h"
#include "platform/file/FileAccess.h"
#include "text/Cp1252.h"
#include "text/Lines.h"
#include "text/Utf16.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

namespace platform::registry {

namespace file = platform::file;

namespace {

constexpr const char* kCurrentUserRoot = "HKEY_CURRENT_USER";
constexpr const char* kLocalMachineRoot = "HKEY_LOCAL_MACHINE";
constexpr const char* kHiveExtension = ".reg";
constexpr const char* kSystemHiveFolder = "/var/lib/pelmar-free/registry";
constexpr const char* kUserHiveFolder = "pelmar-free/registry";

// A journal names two files.
constexpr std::size_t kMaxJournalBytes = 16 * 1024;

// Handles this registry gives out: clear of 0 and of the predefined roots.
constexpr Handle kFirstHandle = 0x1000;
// Numbers only go up and a closed one is not given out again: 0x1000, 0x1004, 0x1008. A stale
// handle therefore finds nothing in m_open instead of reaching another key.
constexpr Handle kHandleStep = 4;

// An empty HOME counts as unset, and the password database is asked next. An empty path means that
// neither named a folder; the caller has to test for it before appending to it.
std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return {};
}

// Text types are kept as UTF-16; the A functions see them in the ANSI code page.
bool isTextType(std::uint32_t type)
{
    return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// The sizes a caller sees are counted on this result: a REG_SZ "AB" with its terminator is 6 bytes
// in the hive and 3 bytes here.
std::string ansiData(const HiveValue& value)
{
    if (!isTextType(value.type))
        return std::string(value.data.begin(), value.data.end());
    const std::string_view bytes(reinterpret_cast<const char*>(value.data.data()), value.data.size());
    return text::utf16ToCp1252(text::utf16FromBytes(bytes, text::ByteOrder::LittleEndian));
}

std::vector<std::uint8_t> storedData(std::uint32_t type, const std::uint8_t* data, std::uint32_t size)
{
    // Must come before data is used: setValue lets a null data through when size is 0, and the
    // value is then stored empty.
    if (size == 0)
        return {};
    if (!isTextType(type))
        return std::vector<std::uint8_t>(data, data + size);
    const std::u16string units = text::cp1252ToUtf16(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    // Low byte first, the order ansiData reads back. The euro sign, byte 0x80 in Windows-1252, is
    // the unit 0x20AC and is stored as AC 20.
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

HiveFile::Settings hiveSettings(const char* root, const std::filesystem::path& folder,
                                std::vector<std::vector<std::string>> defaultKeys, mode_t fileMode,
                                mode_t folderMode, const FileRegistry::Options& options)
{
    HiveFile::Settings settings;
    settings.rootName = root;
    // Without a folder the file stays empty, which completeJournal and endBatch test before they
    // build a journal path.
    if (!folder.empty())
        settings.file = folder / (std::string(root) + kHiveExtension);
    settings.defaultKeys = std::move(defaultKeys);
    settings.fileMode = fileMode;
    settings.folderMode = folderMode;
    settings.canWrite = options.canWrite;
    settings.beforeReplace = options.beforeReplace;
    settings.afterRead = options.afterRead;
    return settings;
}

} // namespace

// PELMAR_REGISTRY_DIR wins outright. Both hives then share one folder, where their file names,
// made from the root names, keep them apart.
FileRegistry::Options FileRegistry::Options::fromEnvironment()
{
    Options options;
    if (const char* dir = std::getenv("PELMAR_REGISTRY_DIR"); dir && *dir) {
        options.currentUserFolder = dir;
        options.localMachineFolder = dir;
        return options;
    }
    // A relative XDG_CONFIG_HOME is to be ignored.
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        config = xdg;
    else if (const auto home = homeFolder(); !home.empty())
        config = home / ".config";
    // With no base folder the user's folder is left empty; appending to an empty path would give a
    // relative one that depends on the working directory.
    if (!config.empty())
        options.currentUserFolder = config / kUserHiveFolder;
    options.localMachineFolder = kSystemHiveFolder;
    return options;
}

// The user's hive and folder are open to their owner alone (0600, 0700), while the machine's can
// be read by everyone (0644, 0755). The journal is completed here, before a handle can be given
// out, so no call through this object sees one hive new and the other old when the renames
// succeed.
FileRegistry::FileRegistry(Options options)
    : m_currentUser(hiveSettings(kCurrentUserRoot, options.currentUserFolder,
                                 {{"Control Panel", "Desktop"}}, 0600, 0700, options))
    , m_localMachine(hiveSettings(kLocalMachineRoot, options.localMachineFolder,
                                  {{"SYSTEM", "CurrentControlSet", "Control"}}, 0644, 0755, options))
    , m_nextHandle(kFirstHandle)
{
    completeJournal();
}

std::filesystem::path FileRegistry::journalFile() const
{
    return m_localMachine.file().string() + ".journal";
}

// Each line of the journal: a complete temporary, a tab, the hive it replaces. Only the
// temporaries of the two hives, beside them, are renamed: the file names nothing else.
void FileRegistry::completeJournal()
{
    // The journal lies beside the machine's hive and its lines are checked against both paths, so
    // both must be known. An empty machine path would turn the journal's name into a bare
    // ".journal" in the working directory.
    if (m_localMachine.file().empty() || m_currentUser.file().empty())
        return;
    const std::filesystem::path journal = journalFile();
    const file::FileRead read = file::readRegularFile(journal, kMaxJournalBytes);
    if (read.status != file::ReadStatus::Ok)
        return;
    // The user's lock is the outer one, in line with beginBatch, which also goes to the user's
    // hive first. Keep one order: two processes that took the locks in opposite orders could wait
    // for each other forever.
    m_currentUser.whileLocked([&] {
        m_localMachine.whileLocked([&] {
            std::string_view lines = read.bytes;
            while (!lines.empty()) {
                const std::string_view line = text::takeLine(lines);
                const auto tab = line.find('\t');
                if (tab == std::string_view::npos)
                    continue;
                const std::filesystem::path temporary(line.substr(0, tab));
                const std::filesystem::path hive(line.substr(tab + 1));
                // The name check sees only the last part of the temporary's path, so its folder is
                // compared separately. A line that fails a test is skipped and the next one is
                // still tried.
                if ((hive != m_currentUser.file() && hive != m_localMachine.file())
                    || temporary.parent_path() != hive.parent_path()
                    || !file::isTemporaryNameOf(hive, temporary.filename().string()))
                    continue;
                // A rename fails when the temporary is already gone, as after a crash between the
                // two renames. That line is passed over quietly and the other one still completes
                // its hive.
                if (::rename(temporary.c_str(), hive.c_str()) == 0)
                    debugLog(hive.string() + ": completed from the journal of a write both hives did not finish");
            }
            ::unlink(journal.c_str());
        });
    });
}

// Copies the entry out under the mutex, so a caller can go on using it while another thread closes
// the handle. The two roots have no entry in m_open: an empty path and full rights stand for them.
Status FileRegistry::resolve(Handle key, OpenKey& open)
{
    if (key == kHkeyCurrentUser || key == kHkeyLocalMachine) {
        open.hive = key == kHkeyCurrentUser ? &m_currentUser : &m_localMachine;
        open.path.clear();
        open.granted = kKeyAllAccess;
        return kErrorSuccess;
    }
    const std::lock_guard lock(m_mutex);
    const auto it = m_open.find(key);
    if (it == m_open.end())
        return kErrorInvalidHandle;
    open = it->second;
    return kErrorSuccess;
}

Status FileRegistry::openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result)
{
    // Cleared first, so each early return below leaves the 0 that callers expect on failure.
    result = 0;
    OpenKey base;
    if (const Status status = resolve(root, base); status != kErrorSuccess)
        return status;

    std::vector<std::string> levels;
    if (const Status status = keyPathLevels(subKey, levels); status != kErrorSuccess)
        return status;
    // The base path is already UTF-8 and only the new levels need converting. A handle on
    // "Software" opened with "A\B" gives Software, A, B.
    std::vector<std::string> names = base.path;
    for (const std::string& level : levels)
        names.push_back(text::cp1252ToUtf8(level));

    const bool writable = base.hive->writable();
    const std::uint32_t rights = grantedRights(access, writable);
    // Decided before the key is looked up, so asking to write to a missing key of a read-only hive
    // is refused as access denied, not as file not found. MAXIMUM_ALLOWED passes, since
    // grantedRights gives it only the read rights there.
    if ((rights & kWriteRights) && !writable)
        return kErrorAccessDenied;

    OpenKey opened{base.hive, {}, rights};
    const Status found = base.hive->inspect([&](const Hive& hive) {
        const HiveKey* key = &hive.root();
        for (const auto& name : names) {
            key = key->child(name);
            if (!key)
                return kErrorFileNotFound;
            // Keeps the hive's own spelling, not the caller's. With no levels the loop does not
            // run and the handle gets the base root's empty path.
            opened.path.push_back(key->name());
        }
        return kErrorSuccess;
    });
    if (found != kErrorSuccess)
        return found;

    const std::lock_guard lock(m_mutex);
    result = m_nextHandle;
    m_nextHandle += kHandleStep;
    m_open.emplace(result, std::move(opened));
    return kErrorSuccess;
}

Status FileRegistry::queryValue(Handle key, const std::string& name, std::uint32_t* type,
                                std::uint8_t* data, std::uint32_t* size)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeyQueryValue))
        return kErrorAccessDenied;
    if (data && !size)
        return kErrorInvalidParameter;

    std::string bytes;
    std::uint32_t valueType = 0;
    // The value is copied out because the hive is only looked at within the callback. A path that
    // was there at the open but is gone from the hive now gives kErrorKeyDeleted.
    const Status found = open.hive->inspect([&](const Hive& hive) {
        const HiveKey* key = hive.find(open.path);
        if (!key)
            return kErrorKeyDeleted;
        const HiveValue* value = key->value(text::cp1252ToUtf8(nameOf(name)));
        if (!value)
            return kErrorFileNotFound;
        bytes = ansiData(*value);
        valueType = value->type;
        return kErrorSuccess;
    });
    if (found != kErrorSuccess)
        return found;
    // Set before the size is judged, so a caller whose buffer is too small still learns the type
    // along with the size it needs.
    if (type)
        *type = valueType;
    return answerQuery(bytes, data, size);
}

Status FileRegistry::setValue(Handle key, const std::string& name, std::uint32_t type,
                              const std::uint8_t* data, std::uint32_t size)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeySetValue))
        return kErrorAccessDenied;
    const std::string valueName = nameOf(name);
    // A line of the hive file holds one name: line breaks cannot be kept in it.
    if ((!data && size > 0) || valueName.find_first_of("\r\n") != std::string::npos)
        return kErrorInvalidParameter;

    HiveValue value{text::cp1252ToUtf8(valueName), type, storedData(type, data, size)};
    return open.hive->update([&](Hive& hive) {
        HiveKey* found = hive.find(open.path);
        if (!found)
            return kErrorKeyDeleted;
        // Moves the prepared value away, so this callback is good for one run only.
        found->setValue(std::move(value));
        return kErrorSuccess;
    });
}

Status FileRegistry::deleteValue(Handle key, const std::string& name)
{
    OpenKey open;
    if (const Status status = resolve(key, open); status != kErrorSuccess)
        return status;
    if (!(open.granted & kKeySetValue))
        return kErrorAccessDenied;
    const std::string valueName = text::cp1252ToUtf8(nameOf(name));

    // A missing value is told without taking the lock: there is nothing to write.
    const Status found = open.hive->inspect([&](const Hive& hive) {
        const HiveKey* key = hive.find(open.path);
        if (!key)
            return kErrorKeyDeleted;
        return key->value(valueName) ? kErrorSuccess : kErrorFileNotFound;
    });
    if (found != kErrorSuccess)
        return found;

    return open.hive->update([&](Hive& hive) {
        HiveKey* key = hive.find(open.path);
        if (!key)
            return kErrorKeyDeleted;
        // Looked up again because another process may have removed the value between the inspect
        // and this update.
        return key->removeValue(valueName) ? kErrorSuccess : kErrorFileNotFound;
    });
}

Status FileRegistry::closeKey(Handle key)
{
    if (key == kHkeyCurrentUser || key == kHkeyLocalMachine)
        return kErrorSuccess;
    const std::lock_guard lock(m_mutex);
    // A second close of the same handle erases nothing and is an invalid handle, as is a
    // predefined root other than the two served here.
    return m_open.erase(key) == 1 ? kErrorSuccess : kErrorInvalidHandle;
}

void FileRegistry::beginBatch()
{
    m_currentUser.beginBatch();
    m_localMachine.beginBatch();
}

Status FileRegistry::endBatch()
{
    // With at most one hive to write there is nothing to keep in step, and no journal is needed.
    // Both batches are ended before either status is looked at, so a failure of the user's does
    // not leave the machine's open.
    if (!m_currentUser.batchWillWrite() || !m_localMachine.batchWillWrite() || m_localMachine.file().empty()) {
        const Status user = m_currentUser.endBatch();
        const Status machine = m_localMachine.endBatch();
        return user != kErrorSuccess ? user : machine;
    }
    // Both change: the machine's hive is written while the user's temporary waits for its
    // rename, and once both temporaries are complete a journal names them. A crash before it
    // leaves both hives old; after it, the next start renames what is left: both new.
    const std::filesystem::path journal = journalFile();
    std::optional<Status> machine;
    // The calls nest so that the innermost hook runs when both temporaries exist and neither has
    // been renamed. The machine's end then returns, its rename done, before the user's hook
    // returns and lets its own rename go ahead.
    const Status user = m_currentUser.endBatch([&](const std::filesystem::path& userTemporary) {
        machine = m_localMachine.endBatch([&](const std::filesystem::path& machineTemporary) {
            const std::string lines = userTemporary.string() + '\t' + m_currentUser.file().string() + '\n'
                                      + machineTemporary.string() + '\t' + m_localMachine.file().string() + '\n';
            file::ReplaceOptions options;
            options.newFileMode = 0600;
            if (const file::ReplaceResult written = file::replaceFile(journal, lines, options); !written.ok)
                debugLog(journal.string() + ": not written (" + written.message + ")");
        });
    });
    // Still unset when the user's end never reached its hook. The machine's batch is then still
    // open and has to be ended here.
    if (!machine)
        machine = m_localMachine.endBatch();
    ::unlink(journal.c_str());
    return user != kErrorSuccess ? user : *machine;
}

// The environment is read once, here; a later change to the variables does not move the hives of a
// registry already made.
std::unique_ptr<Registry> createNativeRegistry()
{
    return std::make_unique<FileRegistry>(FileRegistry::Options::fromEnvironment());
}

} // namespace platform::registry
