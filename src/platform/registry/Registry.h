#pragma once

// The registry as the program uses it: the five advapi32 "A" functions it relies on, in
// standard C++ types, with the Windows status codes. Names, paths and text data are bytes
// in the ANSI code page (Windows-1252). On Windows this is advapi32 itself; on Linux a
// file-backed hive per root stands in (linux/FileRegistry.h).

#include <cstdint>
#include <memory>
#include <string>

namespace platform::registry {

using Handle = std::uintptr_t; // an HKEY; 0 is no key
using Status = std::int32_t;   // the LONG the functions return

// Predefined roots, as their 32-bit values.
inline constexpr Handle kHkeyClassesRoot = 0x80000000u;
inline constexpr Handle kHkeyCurrentUser = 0x80000001u;
inline constexpr Handle kHkeyLocalMachine = 0x80000002u;
inline constexpr Handle kHkeyUsers = 0x80000003u;
inline constexpr Handle kHkeyCurrentConfig = 0x80000005u;
inline constexpr Handle kHkeyDynData = 0x80000006u;

// Statuses (Windows error codes).
inline constexpr Status kErrorSuccess = 0;
inline constexpr Status kErrorFileNotFound = 2;      // no such key or value
inline constexpr Status kErrorAccessDenied = 5;
inline constexpr Status kErrorInvalidHandle = 6;
inline constexpr Status kErrorInvalidParameter = 87;
inline constexpr Status kErrorBadPathname = 161;
inline constexpr Status kErrorMoreData = 234;        // the buffer is too small; size tells how much
inline constexpr Status kErrorRegistryCorrupt = 1015; // the hive does not parse: it is not written
inline constexpr Status kErrorRegistryIoFailed = 1016;
inline constexpr Status kErrorKeyDeleted = 1018;

// Value types.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;

// Access rights.
inline constexpr std::uint32_t kKeyQueryValue = 0x0001;
inline constexpr std::uint32_t kKeySetValue = 0x0002;
inline constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
inline constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
inline constexpr std::uint32_t kKeyNotify = 0x0010;
inline constexpr std::uint32_t kKeyCreateLink = 0x0020;
inline constexpr std::uint32_t kDelete = 0x00010000;
inline constexpr std::uint32_t kReadControl = 0x00020000;
inline constexpr std::uint32_t kWriteDac = 0x00040000;
inline constexpr std::uint32_t kWriteOwner = 0x00080000;
inline constexpr std::uint32_t kMaximumAllowed = 0x02000000;
inline constexpr std::uint32_t kGenericAll = 0x10000000;
inline constexpr std::uint32_t kGenericWrite = 0x40000000;
inline constexpr std::uint32_t kGenericRead = 0x80000000;
inline constexpr std::uint32_t kKeyRead = kReadControl | kKeyQueryValue | kKeyEnumerateSubKeys | kKeyNotify;
inline constexpr std::uint32_t kKeyWrite = kReadControl | kKeySetValue | kKeyCreateSubKey;
inline constexpr std::uint32_t kKeyAllAccess = 0x000F003F;
class Registry {
public:
    virtual ~Registry() = default;

    // RegOpenKeyExA: opens the existing key subKey under root (a predefined root or an open
    // key) with the rights in access. Keys are never created. result is 0 on failure.
    virtual Status openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result) = 0;

    // RegQueryValueExA. type, data and size may each be null. Without data, size receives
    // the size of the value; with data, size holds the buffer's size and receives the
    // value's (kErrorMoreData when the buffer is too small). Texts come back in the ANSI
    // code page, their sizes counted in its bytes. An empty name is the key's default value.
    virtual Status queryValue(Handle key, const std::string& name, std::uint32_t* type,
                              std::uint8_t* data, std::uint32_t* size) = 0;

    // RegSetValueExA: size bytes of data; text types are taken in the ANSI code page.
    virtual Status setValue(Handle key, const std::string& name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) = 0;

    // RegDeleteValueA.
    virtual Status deleteValue(Handle key, const std::string& name) = 0;

    // RegCloseKey. Closing a predefined root succeeds and does nothing.
    virtual Status closeKey(Handle key) = 0;

    // Groups the calls up to the matching endBatch (batches nest). A registry that keeps
    // whole files may hold their changes until the end, so that a run of calls writes each
    // file once; a call's success then means its change is made and will be written, and
    // endBatch tells whether the writing failed. By default every call takes effect at once.
    virtual void beginBatch() {}
    virtual Status endBatch() { return kErrorSuccess; }
};

// A new native registry of the build (linux/ or win32/); the native System owns one.
std::unique_ptr<Registry> createNativeRegistry();

// The registry layer's debug log, off by default (platform/DebugLog.h, channel Registry).
// Failures that the callers keep silent are told here.
void debugLog(const std::string& message);

} // namespace platform::registry
