#pragma once

// The hive file format: the ".reg" text of "Windows Registry Editor Version 5.00". See
// README.md in this folder for the details kept and chosen.

#include "Hive.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::registry {

inline constexpr std::string_view kRegFileHeader = "Windows Registry Editor Version 5.00";

// Reads a hive file (UTF-8 with or without a byte-order mark, UTF-16 LE with its mark,
// or Windows-1252) as far as it can be understood. Keys of another root, lines not
// understood and truncated values are left out and mark the hive as not intact.
Hive parseHive(std::string_view bytes, const std::string& rootName);

// The hive as a file: UTF-8 without a byte-order mark, LF line ends, every key in order
// below its parent, REG_SZ as quoted text when that keeps it exactly, REG_DWORD of four
// bytes as dword:, every other value as hex bytes.
std::string writeHive(const Hive& hive);
// The same text handed to sink piece by piece, so that a large hive is never held twice.
// Stops and returns false as soon as sink does.
bool writeHive(const Hive& hive, const std::function<bool(std::string_view piece)>& sink);

} // namespace platform::registry
