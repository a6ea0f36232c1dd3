/*
 * Rounds by comparing the distance to the floor with one half, then checks the range before
 * narrowing.
 */
#include "Rounding.h"

#include "RunTimeError.h"

#include <cmath>
#include <limits>

namespace runtime {

double roundHalfEven(double value)
{
    const double floor = std::floor(value);
    // Measured from the floor, this is never negative: -2.5 gives floor -3 and 0.5, and as -3 is
    // odd the result is -2.
    const double fraction = value - floor;
    if (fraction < 0.5)
        return floor;
    if (fraction > 0.5)
        return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int32_t toInt32(double value)
{
    const double rounded = roundHalfEven(value);
    // Written as a negated test so that NaN, which fails both comparisons, raises the error too.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw RunTimeError(RunTimeError::Overflow, "Overflow");
    return static_cast<std::int32_t>(rounded);
}

} // namespace runtime
