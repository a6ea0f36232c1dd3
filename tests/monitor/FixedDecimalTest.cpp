#include "monitor/FixedDecimal.h"

#include "runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FromDoubleCase {
    double value;
    std::int64_t stored;
};

void PrintTo(const FromDoubleCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.stored;
}

class FixedDecimalFromDouble : public testing::TestWithParam<FromDoubleCase> {};

TEST_P(FixedDecimalFromDouble, RoundsToTheNearestTenThousandth)
{
    EXPECT_EQ(FixedDecimal::fromDouble(GetParam().value).stored(), GetParam().stored);
}

// 2/3 is 6666.67 ten-thousandths and becomes 6667; -1.23454 is -12345.4 and becomes -12345, so
// negative values go to the nearest step too.
INSTANTIATE_TEST_SUITE_P(Values, FixedDecimalFromDouble,
                         testing::Values(FromDoubleCase{0.0, 0}, FromDoubleCase{1.5, 15000},
                                         FromDoubleCase{2.0 / 3.0, 6667}, FromDoubleCase{1.23456, 12346},
                                         FromDoubleCase{-1.23454, -12345}, FromDoubleCase{33.83, 338300},
                                         FromDoubleCase{-1.0, -10000}));

TEST(FixedDecimal, ConvertsToFloatingPointByDividingTheStoredInteger)
{
    EXPECT_DOUBLE_EQ(FixedDecimal::fromStored(6667).toDouble(), 0.6667);
    EXPECT_DOUBLE_EQ(FixedDecimal::fromStored(-25).toDouble(), -0.0025);
}

TEST(FixedDecimal, FloorGoesTowardsMinusInfinity)
{
    EXPECT_EQ(FixedDecimal::fromStored(338300).floor(), 33);
    EXPECT_EQ(FixedDecimal::fromStored(880000).floor(), 88);
    EXPECT_EQ(FixedDecimal::fromStored(-10000).floor(), -1);
    // -0.0001 is the case that tells floor from truncation, which would give 0.
    EXPECT_EQ(FixedDecimal::fromStored(-1).floor(), -1);
    EXPECT_EQ(FixedDecimal::fromStored(9999).floor(), 0);
}

TEST(FixedDecimal, ArithmeticStaysExactInTheStoredIntegers)
{
    EXPECT_EQ((FixedDecimal::fromStored(6667) * 100).stored(), 666700);
    EXPECT_EQ((FixedDecimal::fromStored(15000000) - FixedDecimal::fromStored(10000000)).stored(), 5000000);
}

TEST(FixedDecimal, ResultsThatDoNotFitRaiseOverflow)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    const auto raisesOverflow = [](auto&& f) {
        try {
            f();
        } catch (const runtime::RunTimeError& e) {
            // An error with another code makes the check fail, and an exception of another type
            // leaves the lambda and fails the test.
            return e.code() == runtime::RunTimeError::Overflow;
        }
        return false;
    };
    EXPECT_TRUE(raisesOverflow([] { FixedDecimal::fromDouble(1e15); }));
    EXPECT_TRUE(raisesOverflow([] { FixedDecimal::fromDouble(std::numeric_limits<double>::quiet_NaN()); }));
    EXPECT_TRUE(raisesOverflow([] { FixedDecimal::fromStored(kMax / 10) * 100; }));
    EXPECT_TRUE(raisesOverflow([] { FixedDecimal::fromStored(-kMax) - FixedDecimal::fromStored(kMax); }));
    // 9e14 takes 9e18 ten-thousandths, just below the limit of about 9.22e18, whereas the 1e15
    // above would need 1e19.
    EXPECT_EQ(FixedDecimal::fromDouble(9e14).stored(), 9000000000000000000);
}

} // namespace
