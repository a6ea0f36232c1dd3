#pragma once

#include <cstdint>

namespace runtime {

// Nearest whole number, ties to the even neighbour (12.5 -> 12, 13.5 -> 14, -2.5 -> -2):
// the rule of every conversion of a number to a whole number.
double roundHalfEven(double value);

// roundHalfEven into 32 signed bits; a result that does not fit (or a NaN) raises the
// Overflow run-time error.
std::int32_t toInt32(double value);

} // namespace runtime
