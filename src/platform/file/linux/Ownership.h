#pragma once

// Who controls a file or a folder, for code that must not write where another user could
// redirect it. POSIX only: Windows keeps its rights in access lists.

#include <filesystem>
#include <optional>
#include <string>

namespace platform::file {

// Whether `folder` is itself a folder (not a link to one) owned by the effective user;
// `privateOnly`: one that no one else may enter either (no rights for group and others).
bool isOwnFolder(const std::filesystem::path& folder, bool privateOnly = false);

// Makes `folder` with mode 0700 when it is missing. True when it is then a folder of the
// effective user's own (not a link) that no one else may enter: a wider mode of the user's
// own folder is narrowed to 0700. False, and nothing changed, for a folder of someone else.
bool makeOwnPrivateFolder(const std::filesystem::path& folder);

// Why a user other than the effective one (and root) could replace the file `path` names,
// or what a later start would find there: the file, or a folder on its way from the root
// (links on the way and where they lead included), is owned by another user, or is
// writable by others, a folder without the sticky bit. Empty when no one else can. A name
// that does not exist (yet) is judged by its folder.
std::string whyReplaceableByOthers(const std::filesystem::path& path);

// The user who owns what stands at `path` (a link itself, not what it names); nullopt when
// nothing does.
std::optional<unsigned> ownerOf(const std::filesystem::path& path);

} // namespace platform::file
