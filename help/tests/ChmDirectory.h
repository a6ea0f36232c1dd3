#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helpcheck {

// The names of the files inside a compiled help file ("/index.html", "/#SYSTEM" …), read
// from its directory (ITSF header, ITSP directory, PMGL listing chunks), which is stored
// uncompressed. nullopt when the bytes are not a well-formed CHM directory.
std::optional<std::vector<std::string>> chmDirectory(std::string_view bytes);

} // namespace helpcheck
