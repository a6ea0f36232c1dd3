#pragma once

#include "platform/registry/RegFileFormat.h"

#include <string>
#include <string_view>

// What must hold for any bytes given as a hive file: reading never fails hard, and a hive
// read as intact is written back in a form that reads as the same hive, unchanged by a
// second round. Returns an empty text when all holds, otherwise what went wrong.
inline std::string checkHiveBytes(std::string_view bytes)
{
    using namespace platform::registry;
    const Hive hive = parseHive(bytes, "HKEY_CURRENT_USER");
    const std::string written = writeHive(hive);
    const Hive again = parseHive(written, "HKEY_CURRENT_USER");
    if (!again.intact())
        return "the written form does not read back intact";
    if (writeHive(again) != written)
        return "the written form changes on a second round";
    return {};
}
