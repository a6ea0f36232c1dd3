#pragma once

#include <compare>
#include <cstdint>

// A signed 64-bit fixed-point number with four decimal places: the stored integer is the
// value times 10000. The processor load is computed in it so that each step rounds to
// four decimals exactly as the load formula expects. Results that do not fit raise the
// Overflow run-time error.
class FixedDecimal {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr FixedDecimal() = default;

    static constexpr FixedDecimal fromStored(std::int64_t stored)
    {
        FixedDecimal value;
        value.m_stored = stored;
        return value;
    }
    // Rounds to the nearest 0.0001, halves to the even neighbour.
    static FixedDecimal fromDouble(double value);

    constexpr std::int64_t stored() const { return m_stored; }
    constexpr bool isZero() const { return m_stored == 0; }
    double toDouble() const;
    // The whole number at or below the value.
    std::int64_t floor() const;

    FixedDecimal operator-(FixedDecimal other) const;
    FixedDecimal operator*(std::int64_t factor) const;

    constexpr auto operator<=>(const FixedDecimal&) const = default;

private:
    std::int64_t m_stored = 0;
};
