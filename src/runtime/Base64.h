#pragma once

// Base64 as the Qt front-end reads it (QByteArray::fromBase64 with its default options):
// characters outside the alphabet, '=' included, are skipped; bits that make no whole byte
// at the end are dropped.

#include <cstdint>
#include <string_view>
#include <vector>

namespace runtime {

std::vector<std::uint8_t> decodeBase64(std::string_view text);

} // namespace runtime
