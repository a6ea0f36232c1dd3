/*
 * Checks the integer colour arithmetic behind the shading: lightening toward white, mixing two
 * colours by weight, and stepping through a gradient. Lightening truncates while mixing and
 * gradients round halves to even, so the helpers are not interchangeable even where their formulas
 * look alike. Expected values are mostly written with rgb(), which takes red first, whereas the
 * Color literals hold red in the low byte.
 */
#include "PixelGrid.h"
#include "progressbar/ColorMath.h"
#include "progressbar/GradientRamp.h"

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::systemColors;
using runtime::rgb;

namespace {

// Shared by two suites that read amount differently: as the strength of the lightening in one, and
// as the weight of the first colour out of 255 in the other.
struct ColorCase {
    Color color;
    int amount;
    Color expected;
};

class ProgressBarLightenColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ProgressBarLightenColor, MovesEachChannelTowardWhiteTruncating)
{
    EXPECT_EQ(LightenColor(GetParam().color, GetParam().amount), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProgressBarWorkedValues, ProgressBarLightenColor,
                         ::testing::Values(ColorCase{Color(0x0000FF), 150, rgb(255, 150, 150)},
                                           ColorCase{Color(0xEA8847), 150, rgb(179, 206, 246)},
                                           ColorCase{Color(0x00C000), 220, rgb(220, 246, 220)},
                                           ColorCase{Color(0xEA8847), 0, Color(0xEA8847)},
                                           ColorCase{Color(0xEA8847), 255, Color(0xFFFFFF)},
                                           ColorCase{Color(0x000000), 80, rgb(80, 80, 80)}));

class ProgressBarMixColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ProgressBarMixColor, DarkensTowardBlackRoundingHalvesToEven)
{
    EXPECT_EQ(MixColor(GetParam().color, kBlack, GetParam().amount, systemColors()), GetParam().expected);
}

// With black as the second colour, a channel becomes channel * amount / 255. Blue 234 at 200 gives
// 183.5 (183.53 before shortening), which rounds to 184.
INSTANTIATE_TEST_SUITE_P(ProgressBarWorkedValues, ProgressBarMixColor,
                         ::testing::Values(ColorCase{Color(0xEA8847), 200, rgb(56, 107, 184)},
                                           ColorCase{Color(0x0000FF), 100, rgb(100, 0, 0)},
                                           ColorCase{Color(0xC0C0C0), 255, Color(0xC0C0C0)},
                                           ColorCase{Color(0xEA8847), 0, Color(0x000000)},
                                           // 191 * 2 / 255 = 1.498 rounds to 1
                                           ColorCase{Color(0x020202), 191, rgb(1, 1, 1)}));

TEST(ProgressBarColorMath, MixWeighsBothColoursAndResolvesSystemReferences)
{
    // Entry 13 is given its own value, so the result doesn't depend on the desktop's colours. The
    // reference holds an index, and MixColor needs this table to turn it into channels.
    const runtime::SystemColors colors = systemColors({{13, rgb(10, 20, 30).value()}});
    const Color highlight = Color::system(13);
    EXPECT_EQ(MixColor(highlight, kWhite, 255, colors), rgb(10, 20, 30));
    EXPECT_EQ(MixColor(highlight, kWhite, 0, colors), kWhite);
    // (255 - 128) * 255 / 255 + 128 * 10 / 255 = 132.02
    EXPECT_EQ(MixColor(highlight, kWhite, 128, colors).red(), 132);
}

TEST(ProgressBarColorMath, GradientRunsFromFirstToLastColourInNPlusOneSteps)
{
    const Color first = LightenColor(Color(0x0000FF), 150);
    const int expectedGreenBlue[] = {150, 125, 100, 75, 50, 25, 0};
    // Six steps give seven colours, and index 6 is the last colour itself. Green and blue fall by
    // 150 / 6 = 25 per line.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(GradientRamp(first, Color(0x0000FF), 6).at(i), rgb(255, expectedGreenBlue[i], expectedGreenBlue[i]))
            << "line " << i;
}

TEST(ProgressBarColorMath, GradientOfZeroStepsIsItsFirstColour)
{
    // With no steps there is no distance to divide, yet index 0 must still be valid.
    EXPECT_EQ(GradientRamp(Color(0x123456), kWhite, 0).at(0), Color(0x123456));
}

TEST(ProgressBarColorMath, GradientStepsRoundHalvesToEven)
{
    // From 0 to 5 over 2 steps: 0, 2.5 -> 2, 5; from 0 to 3 over 2 steps: 1.5 -> 2.
    EXPECT_EQ(GradientRamp(kBlack, rgb(5, 0, 0), 2).at(1).red(), 2);
    // Half-up rounding would turn 2.5 into 3, and truncation would turn 1.5 into 1 and 3.5 into 3.
    // The three cases together rule out both.
    EXPECT_EQ(GradientRamp(kBlack, rgb(3, 0, 0), 2).at(1).red(), 2);
    EXPECT_EQ(GradientRamp(kBlack, rgb(7, 0, 0), 2).at(1).red(), 4);
}

} // namespace
