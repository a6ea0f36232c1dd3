#pragma once

// Reading and replacing the program's own files so that nothing a user can put in their
// place hangs, truncates or takes over a file: a FIFO, a device or a folder is refused on
// the opened descriptor (never by a look at the name first, which a rename can overtake),
// and a file is replaced whole, durably, keeping its mode and owner.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::file {

// What tells one state of a file from another without reading it: a file renamed over it
// has another inode, a write changes its size or times.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

enum class ReadStatus {
    Ok,
    Missing,    // no such file
    NotAFile,   // a folder, a FIFO, a device, a socket: opened without waiting and refused
    Unreadable, // any other failure (rights, I/O)
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;      // at most the bound asked for
    bool truncated = false; // the file holds more than the bound
    FileIdentity identity;  // of the file read, from its descriptor
};

// Reads at most maxBytes of a regular file. Links are followed.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// Whether the name leads to a regular file, checked on the file opened without waiting:
// for files handed on to other programs, which open them by name again.
bool isRegularFile(const std::filesystem::path& file);

// Whether nothing stands at the name, or a regular file does (one this process may not
// read included): what a library that opens the name itself may be given, since nothing
// there makes it wait. Checked on the file opened without waiting.
bool isAbsentOrRegularFile(const std::filesystem::path& file);

// The identity of what the name leads to now (links followed), from its status alone: it
// opens nothing, so it never waits.
FileIdentity identityOf(const std::filesystem::path& file);

struct ReplaceOptions {
    // The mode of a file that does not exist yet; nullopt: 0666 less the umask, as for any
    // new file. Windows has no modes: a new file there takes its folder's access rights.
    std::optional<std::uint32_t> newFileMode;
    // Called with the complete, synced temporary file just before it is renamed.
    std::function<void(const std::filesystem::path& temporary)> beforeRename;
};

struct ReplaceResult {
    bool ok = false;
    std::string message; // for a debug log: what failed, or what was not kept (a group)
};

// Writes bytes to a temporary file beside `file` and renames it over `file`, so the file
// holds its old or its new bytes, never a part, and a power cut leaves neither an empty nor
// a missing file: the temporary is synced before the rename, the folder after. The new
// file keeps the old one's owner, (where this process may set it) group and permission
// bits, never a set-user-ID, set-group-ID or sticky bit; the temporary is private (0600)
// until its bytes are written. The old file is the one at the name itself. Refused,
// with the file untouched: the name holds something other than a regular file, or the
// file belongs to another user and this process cannot give it back to them. A link at
// `file` is itself replaced, as by a new file: what it points to lends it nothing, and
// callers resolve links they mean to follow. On Windows the
// temporary is flushed and moved over the file with write-through; it keeps the old
// file's attributes (hidden, system, archive), takes its folder's access rights, and no
// owner is checked; a read-only file is refused.
ReplaceResult replaceFile(const std::filesystem::path& file, std::string_view bytes, const ReplaceOptions& options = {});

// Takes the next piece of a new file's bytes; false when it could not be written.
using ContentSink = std::function<bool(std::string_view piece)>;

// replaceFile with the bytes handed to the sink piece by piece by produce, so that a large
// file is never held whole; nothing is replaced when produce returns false.
ReplaceResult replaceFileWith(const std::filesystem::path& file, const std::function<bool(const ContentSink&)>& produce,
                              const ReplaceOptions& options = {});

// The name replaceFile gives its temporaries of `file`: ".<name>.<16 hex digits>.tmp".
bool isTemporaryNameOf(const std::filesystem::path& file, std::string_view candidateName);

// Removes the temporaries that writers of `file` left behind when they were killed before
// their rename: only names of that pattern, only regular files, only those last changed
// more than `olderThan` ago, and never one whose writer still runs (a writer holds a lock
// on its temporary until the rename; on Windows, the temporary open without the right
// for others to delete it). Returns how many it removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& file, std::chrono::seconds olderThan);

} // namespace platform::file
