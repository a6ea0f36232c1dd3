/*
 * Checks the free share of memory as a whole percentage, reached by two roundings in a row and
 * left empty when the total is zero or negative.
 */
#include "monitor/MemoryPercent.h"

#include <gtest/gtest.h>

namespace {

struct MemoryCase {
    std::int64_t total;
    std::int64_t avail;
    std::optional<std::int32_t> percent;
};

void PrintTo(const MemoryCase& c, std::ostream* os)
{
    *os << c.avail << " of " << c.total;
}

class FreeMemoryPercent : public testing::TestWithParam<MemoryCase> {};

TEST_P(FreeMemoryPercent, RoundsToTwoDecimalsThenToAWholeNumberHalvesToEven)
{
    EXPECT_EQ(freeMemoryPercent({GetParam().total, GetParam().avail}), GetParam().percent);
}

constexpr std::int64_t kGiB = std::int64_t(1) << 30;

// 42496 of 100000 is 42.496, first 42.50 and then the even 42, while 43496 becomes 43.50 and then
// 44, where a single rounding would give 43.
INSTANTIATE_TEST_SUITE_P(Figures, FreeMemoryPercent,
                         testing::Values(MemoryCase{1000, 425, 42}, MemoryCase{1000, 435, 44},
                                         MemoryCase{100000, 42496, 42}, MemoryCase{100000, 42504, 42},
                                         MemoryCase{100000, 43496, 44}, MemoryCase{100000, 42506, 43},
                                         MemoryCase{1000, 0, 0},
                                         MemoryCase{1000, 1000, 100}, MemoryCase{64 * kGiB, 24 * kGiB, 38},
                                         MemoryCase{0, 0, std::nullopt}, MemoryCase{-1, 5, std::nullopt}));

} // namespace
