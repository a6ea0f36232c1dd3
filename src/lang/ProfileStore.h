#pragma once

// Profile files on disk: bounded reads, atomic writes, and a small cache of parsed files,
// so that the hundred reads of a window's import parse its file once. A cached parse is
// used only while the file holds the very bytes it was parsed from: modification times
// come from a coarse clock, and two writes of one size can share one.

#include "lang/ProfileDocument.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace lang {

class ProfileStore {
public:
    // A language file is a few kilobytes; this is a thousand times more. A longer file is
    // read as far as this and never rewritten, since rewriting would lose its end.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    enum class Status {
        Ok,
        Missing,    // no such file: reads give their defaults, a write creates it
        Truncated,  // longer than kMaxFileBytes: read as far as that, never written
        NotAFile,   // a folder, a FIFO, a device: refused without waiting, never read or written
        Unreadable, // the file exists but cannot be read
    };

    struct Snapshot {
        Status status = Status::Missing;
        std::shared_ptr<const ProfileDocument> document; // empty document unless Ok or Truncated
    };

    // A temporary of a write is renamed within milliseconds; one this old whose writer is
    // gone was left by a writer that was killed.
    static constexpr std::chrono::seconds kStaleTemporaryAge{10};

    struct Options {
        // Called with the file's name right before it is opened: tests swap the file there.
        std::function<void(const std::filesystem::path&)> beforeOpen;
    };

    explicit ProfileStore(Options options = {});

    // The store the program's language routines share.
    static ProfileStore& shared();

    Snapshot load(const std::filesystem::path& file);
    // Writes the document to a temporary file beside `file` and renames it over `file`:
    // the file holds either its old or its new contents, never a part, and keeps its mode,
    // owner and group (a file of another user that this process cannot give back is not
    // written). Fails when the folder is missing, and when `file` is a link: neither the link
    // nor what it names is touched. Stale temporaries of earlier writes of the file are
    // removed first.
    // The store keeps the document as the file's parse.
    bool save(const std::filesystem::path& file, std::shared_ptr<const ProfileDocument> document);

private:
    struct Entry {
        std::string bytes; // what the file held when parsed
        Snapshot snapshot;
    };

    static constexpr std::size_t kMaxEntries = 8;

    void remember(const std::filesystem::path& file, std::string bytes, Snapshot snapshot);

    Options m_options;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
};

} // namespace lang
