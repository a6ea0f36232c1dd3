#pragma once

// Several writes to one profile file, with the file read once and written once. The file
// ends exactly as the same writes made one by one would leave it, each a full read and
// rewrite as the Windows profile functions do.

#include "lang/ProfileDocument.h"
#include "lang/ProfileStore.h"

#include <filesystem>
#include <memory>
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
    // The file's parse, shared with the store until a write changes it; null when the file
    // cannot be written.
    std::shared_ptr<const ProfileDocument> m_document;
    std::shared_ptr<ProfileDocument> m_changed; // the batch's own copy once a write changes it
};

} // namespace lang
