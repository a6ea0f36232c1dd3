#include "platform/fake/FakeDesktop.h"
#include "progressbar/ColorMath.h"

#include "progressbar/GradientRamp.h"

#include <gtest/gtest.h>

using namespace progressbar;

namespace {

struct ColorCase {
    std::uint32_t color;
    int amount;
    std::uint32_t expected;
};

class ProgressBarLightenColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ProgressBarLightenColor, MovesEachChannelTowardWhiteTruncating)
{
    EXPECT_EQ(LightenColor(GetParam().color, GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProgressBarWorkedValues, ProgressBarLightenColor,
                         ::testing::Values(ColorCase{0x0000FF, 150, rgb(255, 150, 150)},
                                           ColorCase{0xEA8847, 150, rgb(179, 206, 246)},
                                           ColorCase{0x00C000, 220, rgb(220, 246, 220)},
                                           ColorCase{0xEA8847, 0, 0xEA8847},
                                           ColorCase{0xEA8847, 255, 0xFFFFFF},
                                           ColorCase{0x000000, 80, rgb(80, 80, 80)}));

class ProgressBarMixColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ProgressBarMixColor, DarkensTowardBlackRoundingHalvesToEven)
{
    EXPECT_EQ(MixColor(GetParam().color, 0x000000, GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProgressBarWorkedValues, ProgressBarMixColor,
                         ::testing::Values(ColorCase{0xEA8847, 200, rgb(56, 107, 184)},
                                           ColorCase{0x0000FF, 100, rgb(100, 0, 0)},
                                           ColorCase{0xC0C0C0, 255, 0xC0C0C0},
                                           ColorCase{0xEA8847, 0, 0x000000},
                                           // 191 * 2 / 255 = 1.498 rounds to 1
                                           ColorCase{0x020202, 191, rgb(1, 1, 1)}));

TEST(ProgressBarColorMath, MixWeighsBothColoursAndResolvesSystemReferences)
{
    platform::FakeDesktop fake;
    fake.colors[13] = rgb(10, 20, 30);
    platform::ScopedDesktop scoped(fake);
    EXPECT_EQ(MixColor(0x8000000D, 0xFFFFFF, 255), rgb(10, 20, 30));
    EXPECT_EQ(MixColor(0x8000000D, 0xFFFFFF, 0), 0xFFFFFFu);
    // (255 - 128) * 255 / 255 + 128 * 10 / 255 = 132.02
    EXPECT_EQ(redOf(MixColor(0x8000000D, 0xFFFFFF, 128)), 132);
}

TEST(ProgressBarColorMath, ResolvesSystemColourReferencesOnly)
{
    platform::FakeDesktop fake;
    fake.colors[13] = 0x00D77800;
    fake.colors[8] = 0x00112233;
    platform::ScopedDesktop scoped(fake);
    EXPECT_EQ(ResolveColor(0x8000000D), 0x00D77800u);
    EXPECT_EQ(ResolveColor(0x80000008), 0x00112233u);
    EXPECT_EQ(ResolveColor(0x00EA8847), 0x00EA8847u);
    EXPECT_EQ(ResolveColor(0x7FFFFFFF), 0x7FFFFFFFu);
}

TEST(ProgressBarColorMath, GradientRunsFromFirstToLastColourInNPlusOneSteps)
{
    const std::uint32_t first = LightenColor(0x0000FF, 150);
    const int expectedGreenBlue[] = {150, 125, 100, 75, 50, 25, 0};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(GradientRamp(first, 0x0000FF, 6).at(i), rgb(255, expectedGreenBlue[i], expectedGreenBlue[i]))
            << "line " << i;
}

TEST(ProgressBarColorMath, GradientOfZeroStepsIsItsFirstColour)
{
    EXPECT_EQ(GradientRamp(0x123456, 0xFFFFFF, 0).at(0), 0x123456u);
}

TEST(ProgressBarColorMath, GradientStepsRoundHalvesToEven)
{
    // From 0 to 5 over 2 steps: 0, 2.5 -> 2, 5; from 0 to 3 over 2 steps: 1.5 -> 2.
    EXPECT_EQ(redOf(GradientRamp(0x000000, rgb(5, 0, 0), 2).at(1)), 2);
    EXPECT_EQ(redOf(GradientRamp(0x000000, rgb(3, 0, 0), 2).at(1)), 2);
    EXPECT_EQ(redOf(GradientRamp(0x000000, rgb(7, 0, 0), 2).at(1)), 4);
}

} // namespace
