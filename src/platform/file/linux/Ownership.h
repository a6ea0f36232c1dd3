#pragma once

// Who controls a file or a folder, for code that must not write where another user could
// redirect it. POSIX only: Windows keeps its rights in access lists.

#include <filesystem>

namespace platform::file {

// Whether `folder` is itself a folder (not a link to one) owned by the effective user.
bool isOwnFolder(const std::filesystem::path& folder);

} // namespace platform::file
