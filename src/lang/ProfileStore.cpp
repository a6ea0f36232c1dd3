#include "ProfileStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

namespace lang {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kTemporaryNameAttempts = 8;

std::string cacheKey(const fs::path& file)
{
    return file.lexically_normal().string();
}

// The first kMaxFileBytes bytes of the file, and whether there was more.
bool readBounded(const fs::path& file, std::string& bytes, bool& truncated)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    bytes.reserve(ec ? kReadChunk : static_cast<std::size_t>(std::min<std::uintmax_t>(size, ProfileStore::kMaxFileBytes) + 1));
    std::string chunk(kReadChunk, '\0');
    while (bytes.size() <= ProfileStore::kMaxFileBytes) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (!in)
            break;
    }
    if (in.bad())
        return false;
    truncated = bytes.size() > ProfileStore::kMaxFileBytes;
    if (truncated)
        bytes.resize(ProfileStore::kMaxFileBytes);
    return true;
}

// A fresh name in the target's folder, hidden and outside the "*.lng" pattern.
fs::path temporaryBeside(const fs::path& target)
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
        fs::path candidate = folder / ("." + target.filename().string() + "." + suffix + ".tmp");
        std::error_code ec;
        if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found)
            return candidate;
    }
    return {};
}

bool writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    const bool written = out.good();
    out.close();
    return written && !out.fail();
}

} // namespace

ProfileStore& ProfileStore::shared()
{
    static ProfileStore store;
    return store;
}

ProfileStore::Snapshot ProfileStore::load(const fs::path& file)
{
    static const auto empty = std::make_shared<const ProfileDocument>();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found)
        return {Status::Missing, empty};
    if (ec)
        return {Status::Unreadable, empty};
    if (status.type() != fs::file_type::regular)
        return {Status::NotAFile, empty};

    std::string bytes;
    bool truncated = false;
    if (!readBounded(file, bytes, truncated))
        return {Status::Unreadable, empty};
    const Status result = truncated ? Status::Truncated : Status::Ok;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_entries.find(cacheKey(file));
        if (it != m_entries.end() && it->second.snapshot.status == result && it->second.bytes == bytes)
            return it->second.snapshot;
    }
    Snapshot snapshot{result, std::make_shared<const ProfileDocument>(ProfileDocument::parse(bytes))};
    if (result == Status::Ok) // a cut file is no language file: not worth its memory
        remember(file, std::move(bytes), snapshot);
    return snapshot;
}

bool ProfileStore::save(const fs::path& file, std::shared_ptr<const ProfileDocument> document)
{
    std::error_code ec;
    fs::path target = file;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        target = fs::canonical(file, ec);
        if (ec)
            return false;
    }
    const fs::file_status existing = fs::status(target, ec);
    const bool exists = existing.type() != fs::file_type::not_found;
    if (exists && existing.type() != fs::file_type::regular)
        return false;

    std::string bytes = document->bytes();
    const fs::path temporary = temporaryBeside(target);
    if (temporary.empty())
        return false;
    if (!writeFile(temporary, bytes)) {
        fs::remove(temporary, ec);
        return false;
    }
    if (exists)
        fs::permissions(temporary, existing.permissions(), fs::perm_options::replace, ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    remember(file, std::move(bytes), Snapshot{Status::Ok, std::move(document)});
    return true;
}

void ProfileStore::remember(const fs::path& file, std::string bytes, Snapshot snapshot)
{
    const std::string key = cacheKey(file);
    std::lock_guard lock(m_mutex);
    if (m_entries.size() >= kMaxEntries && !m_entries.contains(key))
        m_entries.erase(m_entries.begin());
    m_entries[key] = Entry{std::move(bytes), std::move(snapshot)};
}

} // namespace lang
