#pragma once

// Rules of the advapi32 "A" functions that every registry other than advapi32 itself
// follows the same way: rights, names, key paths and the size protocol of a query.

#include "Registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

// The rights that let a key be changed; a key that cannot be written refuses an open that
// asks for any of them (kErrorAccessDenied).
inline constexpr std::uint32_t kWriteRights =
    kKeySetValue | kKeyCreateSubKey | kKeyCreateLink | kDelete | kWriteDac | kWriteOwner;

// The specific rights an access mask asks for on a key, its generic rights mapped as the
// registry maps them; MAXIMUM_ALLOWED gives what the key allows.
constexpr std::uint32_t grantedRights(std::uint32_t access, bool writable)
{
    constexpr std::uint32_t kSpecificRights = 0x00FFFFFF;
    std::uint32_t rights = access & kSpecificRights;
    if (access & kGenericRead)
        rights |= kKeyRead;
    if (access & kGenericWrite)
        rights |= kKeyWrite;
    if (access & kGenericAll)
        rights |= kKeyAllAccess;
    if (access & kMaximumAllowed)
        rights |= writable ? kKeyAllAccess : kKeyRead;
    return rights;
}

// A name as the functions read it: up to its first NUL.
std::string nameOf(const std::string& name);

// The levels of a key path, in Windows-1252 bytes. Empty levels (a doubled or a trailing
// backslash) are passed over, as advapi32 does; a path that starts with a backslash is
// kErrorBadPathname.
Status keyPathLevels(const std::string& subKey, std::vector<std::string>& levels);

// RegQueryValueExA's answer once the value is found: without size nothing more; without
// data its size; with data too small for it kErrorMoreData and the size it needs.
Status answerQuery(std::string_view bytes, std::uint8_t* data, std::uint32_t* size);

} // namespace platform::registry
