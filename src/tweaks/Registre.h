#pragma once

// The registry routines of the tweaks: each opens its key, does one thing and closes it
// again, and no failure is ever thrown to the caller. Texts are UTF-8 here and pass to the
// registry in the ANSI code page (Windows-1252).

#include "platform/registry/Registry.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Registre {

using platform::registry::Handle;
using platform::registry::Status;

// A value as the routines hand it over: empty (nothing was read), a text or a 32-bit integer.
using RegValue = std::variant<std::monostate, std::string, std::int32_t>;

// The rights asked for on every open, reads included: KEY_QUERY_VALUE, KEY_SET_VALUE,
// KEY_CREATE_SUB_KEY, KEY_ENUMERATE_SUB_KEYS, KEY_NOTIFY and KEY_CREATE_LINK.
inline constexpr std::uint32_t kKeyAccess = 0x3F;

// FetchRegValue's status for a value of a type it does not read.
inline constexpr Status kStatusUnsupportedType = -1;
// StoreRegValue's status for a value that is not a 32-bit integer when one is needed.
inline constexpr Status kStatusNotAnInteger = platform::registry::kErrorInvalidParameter;

// The status of the open, or else of the delete or the write (what failed also goes to the
// debug log); nothing is thrown.
Status DeleteRegValue(Handle root, const std::string& keyPath, const std::string& valueName);
Status WriteRegValue(Handle root, const std::string& keyPath, const std::string& valueName,
                     const RegValue& value, std::uint32_t type);
RegValue ReadRegValue(Handle root, const std::string& keyPath, const std::string& valueName);

// Under a key that is already open. REG_SZ is stored with its terminating NUL; REG_DWORD
// as four bytes, low byte first; any other type is not stored (status 0).
Status StoreRegValue(Handle key, const std::string& valueName, std::uint32_t type, const RegValue& value);
// REG_SZ comes back as all the characters stored, its terminating NUL included; REG_DWORD
// as the integer; any other type leaves value as it was (status -1), as does a failure.
Status FetchRegValue(Handle key, const std::string& valueName, RegValue& value);

} // namespace Registre
