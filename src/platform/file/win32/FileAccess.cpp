#include "platform/file/FileAccess.h"
#include "platform/file/TemporaryName.h"
#include "platform/file/win32/Handle.h"

#include <algorithm>
#include <limits>

namespace platform::file {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFirstReadBytes = 64 * 1024; // for files whose size says nothing
constexpr DWORD kLargestRead = 1u << 30;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a replaced file keeps of the old one's attributes (read-only files are refused).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// FILETIME counts 100 ns from 1601; identities count nanoseconds from 1970, as on Linux.
constexpr std::int64_t kFileTimeOf1970 = 116444736000000000LL;
constexpr std::int64_t kNanosPerFileTimeTick = 100;
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;

std::string errorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                              | FORMAT_MESSAGE_IGNORE_INSERTS,
                                          nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text ? text : L"", length);
    ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L' '))
        wide.pop_back();
    return "error " + std::to_string(error) + (wide.empty() ? std::string() : " " + utf8Of(fs::path(wide)));
}

std::int64_t ticksOf(const FILETIME& time)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

std::int64_t nanosOf(std::int64_t fileTimeTicks)
{
    return (fileTimeTicks - kFileTimeOf1970) * kNanosPerFileTimeTick;
}

bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME
        || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

// Opens a name with only the right to look at it, sharing everything: no other program is
// disturbed, a folder opens too (backup semantics), and an opening never waits on Windows.
HANDLE openForLook(const fs::path& file, DWORD flags = 0)
{
    return ::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
}

// A regular file on a disk: not a device (NUL, CON, a COM port), a pipe or a folder.
bool isRegular(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info)
{
    return ::GetFileType(handle) == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

FileIdentity identityFrom(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info)
{
    FileIdentity identity;
    identity.exists = true;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identity.modifiedNs = nanosOf(ticksOf(info.ftLastWriteTime));
    FILE_BASIC_INFO basic {};
    if (::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        identity.changedNs = nanosOf(basic.ChangeTime.QuadPart);
    return identity;
}

bool writeAll(HANDLE handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestRead));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes.data(), piece, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

FileRead readRegularFile(const fs::path& file, std::size_t maxBytes)
{
    FileRead result;
    // Others may go on writing or replacing the file while it is read, as on Linux.
    const Handle handle(::CreateFileW(file.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!handle.valid()) {
        const DWORD error = ::GetLastError();
        if (isMissing(error))
            result.status = ReadStatus::Missing;
        else if (error == ERROR_PIPE_BUSY) // a named pipe with no free instance
            result.status = ReadStatus::NotAFile;
        else
            result.status = ReadStatus::Unreadable;
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (!isRegular(handle.get(), info)) {
        result.status = ReadStatus::NotAFile;
        return result;
    }
    result.identity = identityFrom(handle.get(), info);

    // One byte past the bound tells a file that is longer.
    const std::size_t limit = maxBytes < std::numeric_limits<std::size_t>::max() ? maxBytes + 1 : maxBytes;
    const std::size_t announced = result.identity.size > 0 ? static_cast<std::size_t>(result.identity.size) + 1 : kFirstReadBytes;
    std::string& bytes = result.bytes;
    bytes.resize(std::min(announced, limit));
    std::size_t have = 0;
    while (true) {
        if (have == bytes.size()) {
            if (bytes.size() >= limit)
                break;
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - have, kLargestRead));
        DWORD got = 0;
        if (!::ReadFile(handle.get(), bytes.data() + have, want, &got, nullptr)) {
            result.status = ReadStatus::Unreadable;
            bytes.clear();
            return result;
        }
        if (got == 0)
            break;
        have += got;
    }
    result.truncated = have > maxBytes;
    bytes.resize(std::min(have, maxBytes));
    result.status = ReadStatus::Ok;
    return result;
}

bool isRegularFile(const fs::path& file)
{
    const Handle handle(openForLook(file));
    BY_HANDLE_FILE_INFORMATION info {};
    return handle.valid() && isRegular(handle.get(), info);
}

bool isAbsentOrRegularFile(const fs::path& file)
{
    const Handle handle(openForLook(file));
    if (!handle.valid())
        return isMissing(::GetLastError());
    BY_HANDLE_FILE_INFORMATION info {};
    return isRegular(handle.get(), info);
}

FileIdentity identityOf(const fs::path& file)
{
    if (file.empty())
        return {};
    const Handle handle(openForLook(file));
    BY_HANDLE_FILE_INFORMATION info {};
    if (handle.valid() && ::GetFileInformationByHandle(handle.get(), &info))
        return identityFrom(handle.get(), info);
    // A name that cannot be opened even to look at it (a device, a pipe): what its
    // attributes say, without an index.
    WIN32_FILE_ATTRIBUTE_DATA data {};
    if (!::GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data))
        return {};
    FileIdentity identity;
    identity.exists = true;
    identity.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    identity.modifiedNs = nanosOf(ticksOf(data.ftLastWriteTime));
    return identity;
}

ReplaceResult replaceFileWith(const fs::path& file, const std::function<bool(const ContentSink&)>& produce,
                              const ReplaceOptions& options)
{
    ReplaceResult result;
    const std::string name = utf8Of(file);
    DWORD keptAttributes = 0;
    {
        const Handle old(openForLook(file));
        BY_HANDLE_FILE_INFORMATION info {};
        if (old.valid()) {
            if (!isRegular(old.get(), info)) {
                result.message = name + ": not a regular file; left as it is";
                return result;
            }
            // Windows refuses to move over such a file; Wine does not, so it is told here.
            if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
                result.message = name + ": read-only; left as it is";
                return result;
            }
            keptAttributes = info.dwFileAttributes & kKeptAttributes;
        } else if (const DWORD error = ::GetLastError(); !isMissing(error)) {
            result.message = name + ": " + errorText(error);
            return result;
        }
    }

    fs::path temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = freshTemporaryOf(file);
        // Shared for reading only: while it is open, removeStaleTemporaries cannot delete it,
        // which marks it as live until the rename.
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                keptAttributes ? keptAttributes : FILE_ATTRIBUTE_NORMAL, nullptr);
        error = ::GetLastError();
        if (created == INVALID_HANDLE_VALUE && error != ERROR_FILE_EXISTS)
            break;
    }
    Handle handle(created);
    if (!handle.valid()) {
        result.message = utf8Of(temporary) + ": cannot be made (" + errorText(error) + ")";
        return result;
    }
    auto fail = [&](std::string message) {
        handle.close();
        ::DeleteFileW(temporary.c_str());
        result.message = std::move(message);
        return result;
    };
    if (!produce([&](std::string_view piece) { return writeAll(handle.get(), piece); }) || !::FlushFileBuffers(handle.get()))
        return fail(utf8Of(temporary) + ": write failed (" + errorText(::GetLastError()) + "); " + name + " unchanged");
    if (options.beforeRename)
        options.beforeRename(temporary);
    handle.close();
    // A rename on the volume: the name holds the old bytes or the new ones, never a part,
    // and the move is on disk when it returns. A file open elsewhere is refused and left as
    // it is.
    if (!::MoveFileExW(temporary.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        result.message = name + ": replace failed (" + errorText(error) + "); unchanged";
        return result;
    }
    result.ok = true;
    return result;
}

std::size_t removeStaleTemporaries(const fs::path& file, std::chrono::seconds olderThan)
{
    FILETIME now {};
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t cutoff = ticksOf(now) - static_cast<std::int64_t>(olderThan.count()) * kFileTimeTicksPerSecond;
    std::size_t removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(file), error)) {
        if (!isTemporaryNameOf(file, utf8Of(entry.path().filename())))
            continue;
        // The right to delete is refused while a writer holds the temporary open; a link is
        // opened itself, never what it leads to.
        const Handle handle(::CreateFileW(entry.path().c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
        BY_HANDLE_FILE_INFORMATION info {};
        if (!handle.valid() || !isRegular(handle.get(), info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            || ticksOf(info.ftLastWriteTime) > cutoff)
            continue;
        // Deleted through the handle: the very file just looked at, whatever the name holds now.
        FILE_DISPOSITION_INFO disposition {};
        disposition.DeleteFile = TRUE;
        if (::SetFileInformationByHandle(handle.get(), FileDispositionInfo, &disposition, sizeof disposition))
            ++removed;
    }
    return removed;
}

} // namespace platform::file
