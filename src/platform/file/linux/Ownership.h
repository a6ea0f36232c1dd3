#pragma once

// Who controls a file or a folder, for code that must not write where another user could
// redirect it. POSIX only: Windows keeps its rights in access lists.

#include <filesystem>
#include <optional>

namespace platform::file {

// Whether `folder` is itself a folder (not a link to one) owned by the effective user;
// `privateOnly`: one that no one else may enter either (no rights for group and others).
bool isOwnFolder(const std::filesystem::path& folder, bool privateOnly = false);

// Makes `folder` with mode 0700 when it is missing. True when it is then a folder of the
// effective user's own (not a link) that no one else may enter: a wider mode of the user's
// own folder is narrowed to 0700. False, and nothing changed, for a folder of someone else.
bool makeOwnPrivateFolder(const std::filesystem::path& folder);

// The user who owns what stands at `path` (a link itself, not what it names); nullopt when
// nothing does.
std::optional<unsigned> ownerOf(const std::filesystem::path& path);

} // namespace platform::file
