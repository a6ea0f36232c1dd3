#pragma once

#include "Setting.h"

#include <string>

namespace settings {

// The language file chosen with "&OK" in "Les Langues", by its full path.
inline constexpr Key<std::string> kLanguageFile{"FILES", "LNG"};

} // namespace settings
