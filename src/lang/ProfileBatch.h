#pragma once

// Several writes to one profile file, with the file read once and written once. The file
// ends exactly as the same writes made one by one would leave it, each a full read and
// rewrite as the Windows profile functions do.

#include "lang/ProfileDocument.h"
#include "lang/ProfileStore.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace lang {

class ProfileBatch {
public:
    explicit ProfileBatch(std::filesystem::path file, ProfileStore& store = ProfileStore::shared());

    // False when the file can never be written (not a regular file, unreadable, too long
    // to rewrite whole) or the write is rejected (see ProfileDocument::setValue).
    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Writes the file if a write changed it. False when that fails: the file is then as
    // it was (a missing folder fails here).
    bool commit();

private:
    std::filesystem::path m_file;
    ProfileStore& m_store;
    std::optional<ProfileDocument> m_document; // nullopt: the file cannot be written
    bool m_changed = false;
};

} // namespace lang
