/*
 * Forwards each registry call to its advapi32 counterpart and hands the Win32 error code back
 * unchanged as the Status. Keys pass through toHkey on the way in, so a caller may give either a
 * predefined root or a handle that openKey returned.
 */
#include "Win32Registry.h"

#include <memory>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace platform::registry {

namespace {

// On 64-bit Windows the predefined roots are sign-extended pointers, not the 32-bit
// values the program names them by.
HKEY toHkey(Handle key)
{
    // HKEY_CURRENT_USER, 0x80000001, is the pointer 0xFFFFFFFF80000001 on 64-bit Windows, so a
    // plain cast of the 32-bit value would miss it. Handles from openKey fall to the default and
    // are cast back.
    switch (key) {
    case kHkeyClassesRoot: return HKEY_CLASSES_ROOT;
    case kHkeyCurrentUser: return HKEY_CURRENT_USER;
    case kHkeyLocalMachine: return HKEY_LOCAL_MACHINE;
    case kHkeyUsers: return HKEY_USERS;
    case kHkeyCurrentConfig: return HKEY_CURRENT_CONFIG;
    case kHkeyDynData: return HKEY_DYN_DATA;
    default: return reinterpret_cast<HKEY>(key);
    }
}

} // namespace

Status Win32Registry::openKey(Handle root, const std::string& subKey, std::uint32_t access, Handle& result)
{
    HKEY key = nullptr;
    const LONG status = ::RegOpenKeyExA(toHkey(root), subKey.c_str(), 0, static_cast<REGSAM>(access), &key);
    // A failed open leaves 0 in result, not whatever the caller had there.
    result = status == ERROR_SUCCESS ? reinterpret_cast<Handle>(key) : 0;
    return static_cast<Status>(status);
}

Status Win32Registry::queryValue(Handle key, const std::string& name, std::uint32_t* type,
                                 std::uint8_t* data, std::uint32_t* size)
{
    DWORD valueType = 0;
    DWORD valueSize = size ? static_cast<DWORD>(*size) : 0;
    const LONG status = ::RegQueryValueExA(toHkey(key), name.c_str(), nullptr, type ? &valueType : nullptr,
                                           reinterpret_cast<LPBYTE>(data), size ? &valueSize : nullptr);
    if (type)
        *type = static_cast<std::uint32_t>(valueType);
    // Copied back on failure too: with a 4-byte buffer and a 10-byte value the call returns
    // ERROR_MORE_DATA, and *size becomes 10, the room needed.
    if (size)
        *size = static_cast<std::uint32_t>(valueSize);
    return static_cast<Status>(status);
}

Status Win32Registry::setValue(Handle key, const std::string& name, std::uint32_t type,
                               const std::uint8_t* data, std::uint32_t size)
{
    // size goes through as given, so for string types it has to count the terminating null.
    return static_cast<Status>(::RegSetValueExA(toHkey(key), name.c_str(), 0, static_cast<DWORD>(type),
                                                reinterpret_cast<const BYTE*>(data), static_cast<DWORD>(size)));
}

Status Win32Registry::deleteValue(Handle key, const std::string& name)
{
    return static_cast<Status>(::RegDeleteValueA(toHkey(key), name.c_str()));
}

Status Win32Registry::closeKey(Handle key)
{
    return static_cast<Status>(::RegCloseKey(toHkey(key)));
}

std::unique_ptr<Registry> createNativeRegistry()
{
    return std::make_unique<Win32Registry>();
}

} // namespace platform::registry
