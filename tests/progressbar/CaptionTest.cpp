/*
 * Checks which caption a painted bar draws, where, in which font and in which colours. Most tests
 * go through captions(), which composes a 200 x 17 bar onto a recording target whose text extent
 * is fixed, so the expected boxes can be worked out by hand without a real font. The glossy and
 * dark styles can draw the caption twice, the second time cut at the fill edge, and the order of
 * the recorded texts matters there. The last test checks the same split in actual pixels.
 */
#include "RecordingTarget.h"
#include "TestBar.h"
#include "progressbar/BarGeometry.h"

#include <gtest/gtest.h>

using namespace progressbar;

namespace {

// The low byte is red, so this is red 0x47, green 0x88, blue 0xEA.
constexpr Color kBlue(0xEA8847);
// On the 200 x 17 bar this centres at x = (200 - 30) / 2 = 85 and y = 1.5, taken as 2, which gives
// the box 85, 2, 115, 16 used below.
const TextExtent kExtent{30, 14};

FontDescription font(const char* face, double points)
{
    FontDescription description;
    description.face = face;
    description.points = points;
    return description;
}

// State, scratch and target are fresh on each call, so no caption can carry over from one style or
// position to the next.
std::vector<DrawnText> captions(int scrolling, int position, bool showText = true)
{
    BarState state;
    state.scrolling = scrolling;
    state.position = position;
    state.color = kBlue;
    state.showText = showText;
    state.font = font("Liberation Sans", 11);
    DrawingScratch scratch;
    RecordingTarget target(200, 17, kExtent);
    BarPainter(state, scratch, target).compose(200, 17);
    return target.texts;
}

TEST(ProgressBarCaption, PositionIsCentredInBlackInTheOneColourStyles)
{
    for (const int style : {0, 1, 3, 4, 5, 7, 8, 17}) {
        const auto texts = captions(style, 25);
        ASSERT_EQ(texts.size(), 1u) << "style " << style;
        EXPECT_EQ(texts[0].text, "25 %");
        EXPECT_EQ(texts[0].box, (Box{85, 2, 115, 16}));
        EXPECT_EQ(texts[0].color, kBlack);
        EXPECT_EQ(texts[0].font.face, "Liberation Sans");
    }
}

TEST(ProgressBarCaption, MarqueeSaysSearchingWhateverThePosition)
{
    for (const int position : {0, 37, 100}) {
        const auto texts = captions(kMarquee, position);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Searching..");
    }
}

TEST(ProgressBarCaption, NoCaptionInAnyStyleWhenShowTextIsOff)
{
    for (int style = -1; style <= 10; ++style)
        EXPECT_TRUE(captions(style, 50, false).empty()) << "style " << style;
}

TEST(ProgressBarCaption, NegativePositionIsShownAsIs)
{
    const auto texts = captions(kSmooth, -10);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "-10 %");
}

TEST(ProgressBarCaption, GlossyAtFullDrawsOnlyTheWhiteOverlay)
{
    // The overlay's right side is the fill edge itself, here 200, and not the end of the text at
    // 115.
    const auto texts = captions(kGlossy, 100);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, kWhite);
    EXPECT_EQ(texts[0].box, (Box{85, 2, 200, 16}));
}

TEST(ProgressBarCaption, GlossyAtZeroDrawsOnlyTheBlackCaption)
{
    const auto texts = captions(kGlossy, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, kBlack);
}

TEST(ProgressBarCaption, GlossyAtHalfRepaintsTheLeftPartWhite)
{
    const auto texts = captions(kGlossy, 50);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, kBlack);
    EXPECT_EQ(texts[0].box, (Box{85, 2, 115, 16}));
    EXPECT_EQ(texts[1].color, kWhite);
    // Half of 200 puts the fill edge at 100, inside the text's 85 to 115, so both passes are
    // needed.
    EXPECT_EQ(texts[1].box, (Box{85, 2, 100, 16}));
}

TEST(ProgressBarCaption, DarkIsSilverWithTheOverlayInTheLightenedColour)
{
    const auto texts = captions(kDark, 50);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, kSilver);
    EXPECT_EQ(texts[1].color, LightenColor(kBlue, 80));
    EXPECT_EQ(texts[1].box.right, 100);
}

TEST(ProgressBarCaption, TheTargetGetsItsFontBackAndStaysTransparent)
{
    BarState state;
    state.scrolling = kGlossy;
    state.position = 50;
    state.showText = true;
    state.font = font("Liberation Serif", 20);
    DrawingScratch scratch;
    RecordingTarget target(200, 17, kExtent);
    const FontDescription own = font("Liberation Mono", 7);
    // Selected before painting, and different from the state's font, so a painter that left its
    // own font selected would be noticed.
    target.selectFont(own);
    BarPainter(state, scratch, target).compose(200, 17);
    EXPECT_EQ(target.font(), own);
    EXPECT_EQ(target.bkMode(), BackgroundMode::Transparent);
}

// In pixels, with block text standing in for a font: "50 %" is four 6-pixel cells from
// x = 88, y = 4; the white overlay reaches the fill edge at x = 100.
TEST(ProgressBarCaption, TheOverlayRepaintsOnlyThePartOfTheCaptionOverTheFill)
{
    TestBar bar(200, 17, kGlossy, 50, kBlue);
    bar.state.showText = true;
    bar.draw();
    EXPECT_EQ(bar.at(89, 5), kWhite) << "the 5, over the fill";
    EXPECT_EQ(bar.at(98, 12), kWhite) << "the 0, over the fill";
    EXPECT_EQ(bar.at(107, 5), kBlack) << "the %, beyond the fill";
    EXPECT_EQ(bar.at(110, 12), kBlack);
    TestBar plain(200, 17, kGlossy, 50, kBlue);
    plain.draw();
    for (int x = 80; x < 120; ++x) {
        // The cells start at 88, 94, 100 and 106 and ink four columns from one pixel in; the third
        // is the space and has no range here.
        const bool ink = (x >= 89 && x < 93) || (x >= 95 && x < 99) || (x >= 107 && x < 111);
        for (int y = 0; y < 17; ++y)
            if (!ink || y < 5 || y >= 13)
                EXPECT_EQ(bar.at(x, y), plain.at(x, y)) << "outside the ink at " << x << ", " << y;
    }
}

} // namespace
