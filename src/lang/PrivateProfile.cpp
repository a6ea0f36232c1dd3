/*
 * Single reads and writes on top of the shared store: a read searches the document of a fresh
 * snapshot, and a write is a batch holding one value.
 */
#include "PrivateProfile.h"

#include "lang/ProfileBatch.h"
#include "lang/ProfileStore.h"

namespace lang {

std::string readProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                              std::size_t bufferSize, const std::filesystem::path& file)
{
    const ProfileStore::Snapshot snapshot = ProfileStore::shared().load(file);
    return readProfileString(*snapshot.document, section, key, defaultValue, bufferSize);
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::filesystem::path& file)
{
    ProfileBatch batch(file);
    // A rejected write skips commit(), so nothing is saved.
    return batch.write(section, key, value) && batch.commit();
}

} // namespace lang
