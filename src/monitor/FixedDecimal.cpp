/*
 * Works on the stored integers, so differences and whole multiples are exact and fromDouble is
 * where a value gets rounded to four decimals. A result outside 64 bits throws instead of
 * wrapping.
 */
#include "FixedDecimal.h"

#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

namespace {

// 2^63: the first double above every signed 64-bit integer.
constexpr double kStoredLimit = 9223372036854775808.0;

[[noreturn]] void overflow()
{
    throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
}

} // namespace

FixedDecimal FixedDecimal::fromDouble(double value)
{
    const double scaled = runtime::roundHalfEven(value * double(kScale));
    // The negated test also refuses NaN, which fails both comparisons and has no defined cast to
    // an integer.
    if (!(scaled >= -kStoredLimit && scaled < kStoredLimit))
        overflow();
    return fromStored(static_cast<std::int64_t>(scaled));
}

double FixedDecimal::toDouble() const
{
    return double(m_stored) / double(kScale);
}

std::int64_t FixedDecimal::floor() const
{
    const std::int64_t whole = m_stored / kScale;
    // Division truncates toward zero: -1.5, stored as -15000, gives -1 with remainder -5000, so
    // one is subtracted to reach -2.
    return (m_stored % kScale < 0) ? whole - 1 : whole;
}

FixedDecimal FixedDecimal::operator-(FixedDecimal other) const
{
    std::int64_t result = 0;
    if (__builtin_sub_overflow(m_stored, other.m_stored, &result))
        overflow();
    return fromStored(result);
}

FixedDecimal FixedDecimal::operator*(std::int64_t factor) const
{
    std::int64_t result = 0;
    if (__builtin_mul_overflow(m_stored, factor, &result))
        overflow();
    return fromStored(result);
}
