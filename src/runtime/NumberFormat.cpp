/*
 * Turns doubles into display text and display text back into doubles. Both formatters go through
 * one helper that rounds on the digits of the number's text rather than with floating-point
 * arithmetic, and then only assemble sign, whole part and fraction. Reading goes the other way:
 * the text is taken apart by hand, rebuilt with a point and converted. The separator is passed in
 * by the caller, so nothing here looks up a locale.
 */
#include "NumberFormat.h"

#include "RunTimeError.h"

#include <charconv>
#include <cmath>

namespace runtime {

namespace {

struct Decimal {
    bool negative = false;
    std::string whole;    // digits, no leading zeros; empty for 0
    std::string fraction; // digits, no trailing zeros
};

// The value's shortest exact decimal text, rounded half away from zero to `places`.
Decimal roundDecimal(double value, int places)
{
    Decimal d;
    // Infinities and NaN have no digits to round, so they are shown as zero.
    if (!std::isfinite(value))
        value = 0.0;
    d.negative = std::signbit(value);
    // Fixed notation has no exponent, so the buffer must hold the 309 digits of the largest double
    // as well as the more than 320 places of the smallest; 400 covers both.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view text(buffer, result.ptr - buffer);
    const auto point = text.find('.');
    std::string whole(text.substr(0, point));
    std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));

    // Only the first dropped digit decides, and a carry then runs leftwards until a digit below 9
    // absorbs it. With two places 1.005 has the fraction "005": the last 5 sets the carry and "00"
    // becomes "01".
    bool carry = fraction.size() > std::size_t(places) && fraction[places] >= '5';
    fraction.resize(std::min<std::size_t>(fraction.size(), places));
    for (auto i = fraction.size(); carry && i-- > 0;) {
        carry = fraction[i] == '9';
        fraction[i] = carry ? '0' : char(fraction[i] + 1);
    }
    for (auto i = whole.size(); carry && i-- > 0;) {
        carry = whole[i] == '9';
        whole[i] = carry ? '0' : char(whole[i] + 1);
    }
    // The carry is still set only when each whole digit was a 9: 9.996 turns "9" and "99" into "0"
    // and "00", and this 1 makes it 10.
    if (carry)
        whole.insert(whole.begin(), '1');

    // When there are only zeros, find_first_not_of gives npos and the whole part is emptied;
    // below, npos + 1 wraps to 0 and empties the fraction the same way.
    whole.erase(0, whole.find_first_not_of('0'));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (whole.empty() && fraction.empty())
        d.negative = false; // a value that rounds to zero has no sign
    d.whole = whole;
    d.fraction = fraction;
    return d;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string formatWhole(double value)
{
    const Decimal d = roundDecimal(value, 0);
    return (d.negative ? "-" : "") + (d.whole.empty() ? std::string("0") : d.whole);
}

std::string formatTwoDecimals(double value, std::string_view decimalSeparator)
{
    const Decimal d = roundDecimal(value, 2);
    return (d.negative ? "-" : "") + d.whole + std::string(decimalSeparator) + d.fraction;
}

std::optional<double> parseNumber(std::string_view text, std::string_view decimalSeparator)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);

    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string whole, fraction;
    while (!text.empty() && isDigit(text.front())) {
        whole += text.front();
        text.remove_prefix(1);
    }
    // The separator is compared as a string because it may be longer than one byte in UTF-8. It is
    // accepted once; a second one stays in the text and fails the check for leftovers.
    if (!decimalSeparator.empty() && text.substr(0, decimalSeparator.size()) == decimalSeparator) {
        text.remove_prefix(decimalSeparator.size());
        while (!text.empty() && isDigit(text.front())) {
            fraction += text.front();
            text.remove_prefix(1);
        }
    }
    if (!text.empty() || (whole.empty() && fraction.empty()))
        return std::nullopt;

    // from_chars expects a point whatever the locale, so the parts are rejoined with one and an
    // absent side becomes 0: ",5" is converted as "0.5".
    const std::string normal = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // A number outside the range of a double gives an error code here and so counts as unreadable.
    if (ec != std::errc() || ptr != normal.data() + normal.size())
        return std::nullopt;
    return negative ? -value : value;
}

double readNumber(std::string_view text, std::string_view decimalSeparator)
{
    const auto value = parseNumber(text, decimalSeparator);
    if (!value)
        throw RunTimeError(RunTimeError::TypeMismatch, "Type mismatch");
    return *value;
}

} // namespace runtime
