#pragma once

#include <cstdint>
#include <string>

namespace optimiser {

// The up-time line in the language in force: "Temps de travail : 2h 5mn 7s" for 7,507,000 ms since the system started. Hours are not
// folded into days. The counter is 64-bit, so it never wraps or turns negative.
std::string upTimeCaption(std::int64_t millisecondsSinceStart);

} // namespace optimiser
