/*
 * Computes the free share in double precision and gives nullopt when no 32-bit percentage can come
 * of it.
 */
#include "MemoryPercent.h"

#include "runtime/Rounding.h"

#include <limits>

std::optional<std::int32_t> freeMemoryPercent(const platform::MemoryStatus& status)
{
    if (status.totalPhys <= 0)
        return std::nullopt;
    constexpr double kHundredths = 100;
    const double percent = double(status.availPhys) / double(status.totalPhys) * 100;
    // This step can create a tie: 43.496 becomes 43.50 and then 44, where rounding once would give
    // 43.
    const double twoDecimals = runtime::roundHalfEven(percent * kHundredths) / kHundredths;
    const double whole = runtime::roundHalfEven(twoDecimals);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(whole);
}
