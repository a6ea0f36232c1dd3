#pragma once

#include "platform/System.h"

#include <cstdint>
#include <optional>

// Free physical memory as a whole percentage of the total: free / total * 100 in double
// precision, rounded to two decimals, then to a whole number, both times halves to the
// even neighbour (42.5 -> 42, 43.5 -> 44, 42.496 -> 42.50 -> 42). nullopt when the total
// is not positive, which no division can give a share of.
std::optional<std::int32_t> freeMemoryPercent(const platform::MemoryStatus& status);
