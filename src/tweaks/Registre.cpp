/*
 * Reads, writes and deletes single registry values, translating between UTF-8 texts or integers
 * and the bytes the registry stores. The routines that take a root and a path open the key, pass
 * it to StoreRegValue, FetchRegValue or the registry's own delete, log a failure and close the
 * key. Writing and deleting report a status, while reading reports only the value, which stays
 * empty when nothing could be read. Exceptions raised on the way are caught and logged here.
 */
#include "Registre.h"

#include "platform/System.h"
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace Registre {

namespace {

namespace reg = platform::registry;

constexpr std::uint32_t kDwordSize = 4;
// Numbers in the registry are written by programs, not in the user's locale.
constexpr std::string_view kRegistryDecimalSeparator = ".";

reg::Registry& systemRegistry()
{
    return platform::System::instance().registry();
}

std::string describe(const std::string& routine, const std::string& valueName, Status status)
{
    return routine + " \"" + valueName + "\": status " + std::to_string(status);
}

// Empty counts as 0, and a text is parsed and rounded half to even, so "2.5" gives 2 and "3.5"
// gives 4. No result means the text is not a number or does not fit 32 bits.
std::optional<std::int32_t> asInteger(const RegValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return 0;
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return *number;
    const auto read = runtime::parseNumber(std::get<std::string>(value), kRegistryDecimalSeparator);
    if (!read)
        return std::nullopt;
    const double rounded = runtime::roundHalfEven(*read);
    // Must come before the cast, which is undefined for a double out of range. Written as a
    // negated "inside" test, it also turns away NaN, for which both comparisons are false.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

// An empty value becomes an empty text, which StoreRegValue then writes as a single NUL byte.
std::string asText(const RegValue& value)
{
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

// A failed open is logged here with the key's path; the caller gets the status only if it passes a
// place for it.
Handle openKey(Handle root, const std::string& keyPath, Status* opened = nullptr)
{
    Handle key = 0;
    const Status status = systemRegistry().openKey(root, text::utf8ToCp1252(keyPath), kKeyAccess, key);
    if (status != reg::kErrorSuccess)
        reg::debugLog("open \"" + keyPath + "\": status " + std::to_string(status));
    if (opened)
        *opened = status;
    return key;
}

} // namespace

Status DeleteRegValue(Handle root, const std::string& keyPath, const std::string& valueName)
{
    try {
        Status status = reg::kErrorSuccess;
        const Handle key = openKey(root, keyPath, &status);
        // The delete is tried only on an opened key, so the status returned belongs to the first
        // step that failed.
        if (status == reg::kErrorSuccess)
            status = systemRegistry().deleteValue(key, text::utf8ToCp1252(valueName));
        if (status != reg::kErrorSuccess)
            reg::debugLog(describe("delete", valueName, status));
        systemRegistry().closeKey(key);
        return status;
    } catch (const std::exception& error) {
        // An exception carries no registry status, so it is reported to the caller as an I/O
        // failure.
        reg::debugLog("delete \"" + valueName + "\": " + error.what());
        return reg::kErrorRegistryIoFailed;
    }
}

Status WriteRegValue(Handle root, const std::string& keyPath, const std::string& valueName,
                     const RegValue& value, std::uint32_t type)
{
    try {
        Status status = reg::kErrorSuccess;
        const Handle key = openKey(root, keyPath, &status);
        // As in DeleteRegValue, a failed open keeps its own status and nothing is stored.
        if (status == reg::kErrorSuccess)
            status = StoreRegValue(key, valueName, type, value);
        if (status != reg::kErrorSuccess)
            reg::debugLog(describe("write", valueName, status));
        systemRegistry().closeKey(key);
        return status;
    } catch (const std::exception& error) {
        reg::debugLog("write \"" + valueName + "\": " + error.what());
        return reg::kErrorRegistryIoFailed;
    }
}

// The caller cannot tell a missing value from a failed read: both come back empty, and only the
// debug log has the status.
RegValue ReadRegValue(Handle root, const std::string& keyPath, const std::string& valueName)
{
    RegValue value;
    try {
        const Handle key = openKey(root, keyPath);
        const Status status = FetchRegValue(key, valueName, value);
        if (status != reg::kErrorSuccess)
            reg::debugLog(describe("read", valueName, status));
        systemRegistry().closeKey(key);
    } catch (const std::exception& error) {
        reg::debugLog("read \"" + valueName + "\": " + error.what());
    }
    return value;
}

Status StoreRegValue(Handle key, const std::string& valueName, std::uint32_t type, const RegValue& value)
{
    const std::string name = text::utf8ToCp1252(valueName);
    if (type == reg::kRegSz) {
        const std::string ansi = text::utf8ToCp1252(asText(value));
        // The terminating NUL is part of the data: size is the text's length plus one.
        return systemRegistry().setValue(key, name, type, reinterpret_cast<const std::uint8_t*>(ansi.c_str()),
                                        static_cast<std::uint32_t>(ansi.size() + 1));
    }
    if (type == reg::kRegDword) {
        const auto number = asInteger(value);
        if (!number)
            return kStatusNotAnInteger;
        // Going through unsigned makes the shifts well defined for negative numbers, and picking
        // bytes by shift fixes their order on any processor: 1000 is stored as E8 03 00 00.
        const auto bits = static_cast<std::uint32_t>(*number);
        const std::uint8_t bytes[kDwordSize] = {
            static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        return systemRegistry().setValue(key, name, type, bytes, kDwordSize);
    }
    return reg::kErrorSuccess;
}

Status FetchRegValue(Handle key, const std::string& valueName, RegValue& value)
{
    Status status = reg::kErrorSuccess;
    try {
        reg::Registry& registry = systemRegistry();
        const std::string name = text::utf8ToCp1252(valueName);
        std::uint32_t type = 0;
        std::uint32_t size = 0;
        // With no buffer, this first query asks only for the type and the size, which decide how
        // the data is read below.
        status = registry.queryValue(key, name, &type, nullptr, &size);
        if (status != reg::kErrorSuccess)
            return status;
        if (type == reg::kRegSz) {
            std::vector<std::uint8_t> buffer(size, 0);
            status = registry.queryValue(key, name, &type, buffer.data(), &size);
            if (status == reg::kErrorSuccess) {
                // The second query may change the size, so the length is capped to what the buffer
                // really holds.
                const auto length = std::min<std::size_t>(size, buffer.size());
                value = text::cp1252ToUtf8(std::string(reinterpret_cast<const char*>(buffer.data()), length));
            } else {
                // A text whose second query fails empties the value, whereas a failed integer
                // query leaves it untouched.
                value = std::monostate{};
            }
            return status;
        }
        if (type == reg::kRegDword) {
            std::uint8_t bytes[kDwordSize] = {};
            // Tells the registry how much room there is, whatever size the first query gave. Bytes
            // it does not fill stay 0.
            size = kDwordSize;
            status = registry.queryValue(key, name, &type, bytes, &size);
            if (status == reg::kErrorSuccess) {
                // The top byte is widened to unsigned before its shift because a byte of 0x80 or
                // more would overflow a signed int.
                value = static_cast<std::int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16)
                                                  | (static_cast<std::uint32_t>(bytes[3]) << 24));
            }
            return status;
        }
        return kStatusUnsupportedType;
    } catch (const std::exception& error) {
        reg::debugLog("fetch \"" + valueName + "\": " + error.what());
        return status;
    }
}

} // namespace Registre
