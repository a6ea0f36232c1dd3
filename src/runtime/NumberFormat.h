#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The two display formats of the memory texts. Both round halves away from zero, on the
// decimal digits of the number (so 1.005 gives 1.01, as a person reading it expects).
// The decimal separator is the user's locale's (runtime::decimalSeparator() in the UI).

// "#0": whole number, no grouping, at least one digit, "-" in front of a negative value.
std::string formatWhole(double value);

// "##.##": two decimals at most; the whole part without leading zeros (nothing when it is
// 0), then the separator, always, then the decimals without trailing zeros:
// 336.334336 -> "336.33", 200 -> "200.", 0.5 -> ".5".
std::string formatTwoDecimals(double value, std::string_view decimalSeparator);

// Reads back a text in the same locale: blanks around it, an optional sign, digits and at
// most one separator with digits on either side or both ("200," and ",5" in French).
// nullopt when the text is empty, holds no digit or holds anything else.
std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator);

// parseNumber, raising the TypeMismatch run-time error where it gives nullopt.
double readNumber(std::string_view text, std::string_view decimalSeparator);

} // namespace runtime
