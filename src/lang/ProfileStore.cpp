#include "ProfileStore.h"

#include "platform/file/FileAccess.h"

namespace lang {

namespace fs = std::filesystem;
namespace file = platform::file;

namespace {

// Works on the name only: "a/./b" and "a/b" share an entry, a link and its target do not.
std::string cacheKey(const fs::path& file)
{
    return file.lexically_normal().string();
}

} // namespace

ProfileStore::ProfileStore(Options options) : m_options(std::move(options)) {}

ProfileStore& ProfileStore::shared()
{
    static ProfileStore store;
    return store;
}

ProfileStore::Snapshot ProfileStore::load(const fs::path& file)
{
    static const auto empty = std::make_shared<const ProfileDocument>();
    // The type is checked on the opened file: a look at the name first could be overtaken
    // by a FIFO renamed over the file, whose opening would wait for good.
    if (m_options.beforeOpen)
        m_options.beforeOpen(file);
    file::FileRead read = file::readRegularFile(file, kMaxFileBytes);
    switch (read.status) {
    case file::ReadStatus::Ok: break;
    case file::ReadStatus::Missing: return {Status::Missing, empty};
    case file::ReadStatus::NotAFile: return {Status::NotAFile, empty};
    case file::ReadStatus::Unreadable: return {Status::Unreadable, empty};
    }
    const Status result = read.truncated ? Status::Truncated : Status::Ok;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(cacheKey(file));
        // Entries are only stored with status Ok, so a truncated read matches none and is parsed
        // each time.
        if (it != m_entries.end() && it->second.snapshot.status == result && it->second.bytes == read.bytes)
            return it->second.snapshot;
    }
    Snapshot snapshot{result, std::make_shared<const ProfileDocument>(ProfileDocument::parse(read.bytes))};
    if (result == Status::Ok) // a cut file is no language file: not worth its memory
        remember(file, std::move(read.bytes), snapshot);
    return snapshot;
}

bool ProfileStore::save(const fs::path& file, std::shared_ptr<const ProfileDocument> document)
{
    // Written at its own name only. A link there is refused, not followed: whoever can write
    // the folder could point it at any file this process may write (a root-owned one, when
    // root runs the program); and it is not replaced either, which would lose the user's link.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)))
        return false;
    file::removeStaleTemporaries(file, kStaleTemporaryAge);
    std::string bytes = document->bytes();
    if (!file::replaceFile(file, bytes).ok)
        return false;
    remember(file, std::move(bytes), Snapshot{Status::Ok, std::move(document)});
    return true;
}

void ProfileStore::remember(const fs::path& file, std::string bytes, Snapshot snapshot)
{
    const std::string key = cacheKey(file);
    std::lock_guard lock(m_mutex);
    // A ninth file pushes out the entry whose path sorts first, not the oldest. Replacing a held
    // entry needs no room.
    if (m_entries.size() >= kMaxEntries && !m_entries.contains(key))
        m_entries.erase(m_entries.begin());
    m_entries[key] = Entry{std::move(bytes), std::move(snapshot)};
}

} // namespace lang
