/*
 * Checks which captions are painted, where and in which colour. Most tests go through captions(),
 * which composes a bar on a RecordingTarget and returns the recorded text calls, so they can
 * compare text, box, colour and font without looking at pixels. The final test draws with a real
 * font instead and compares a bar with its caption against the same bar without it.
 */
#include "RecordingTarget.h"
#include "TestBar.h"
#include "progressbar/BarGeometry.h"

#include <gtest/gtest.h>

using namespace progressbar;

namespace {

constexpr Color kBlue(0xEA8847);
// A fixed text size keeps the expected boxes independent of installed fonts: left = (200 - 30) / 2
// = 85 and top = round(1.5) = 2, giving 85, 2, 115, 16.
const QSize kExtent(30, 14);

// Runs one full compose and returns the recorded texts by value, since the target ends with the
// call. The order in the vector is the painting order.
std::vector<DrawnText> captions(int scrolling, int position, bool showText = true)
{
    BarState state;
    state.scrolling = scrolling;
    state.position = position;
    state.color = kBlue;
    state.showText = showText;
    state.font = QFont(QStringLiteral("Liberation Sans"), 11);
    DrawingScratch scratch;
    RecordingTarget target(200, 17, kExtent);
    BarPainter(state, scratch, target).compose(200, 17);
    return target.texts;
}

TEST(ProgressBarCaption, PositionIsCentredInBlackInTheOneColourStyles)
{
    for (const int style : {0, 1, 3, 4, 5, 7, 8, 17}) {
        const auto texts = captions(style, 25);
        // The size is asserted first because indexing an empty vector is undefined.
        ASSERT_EQ(texts.size(), 1u) << "style " << style;
        EXPECT_EQ(texts[0].text, QStringLiteral("25 %"));
        EXPECT_EQ(texts[0].box, (Box{85, 2, 115, 16}));
        EXPECT_EQ(texts[0].color, kBlack);
        EXPECT_EQ(texts[0].font.family(), QStringLiteral("Liberation Sans"));
    }
}

TEST(ProgressBarCaption, MarqueeSaysSearchingWhateverThePosition)
{
    for (const int position : {0, 37, 100}) {
        const auto texts = captions(kMarquee, position);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QStringLiteral("Searching.."));
    }
}

TEST(ProgressBarCaption, NoCaptionInAnyStyleWhenShowTextIsOff)
{
    // Runs one style past each end of the range 0 to 9, so unknown styles are covered too.
    for (int style = -1; style <= 10; ++style)
        EXPECT_TRUE(captions(style, 50, false).empty()) << "style " << style;
}

TEST(ProgressBarCaption, NegativePositionIsShownAsIs)
{
    const auto texts = captions(kSmooth, -10);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("-10 %"));
}

TEST(ProgressBarCaption, GlossyAtFullDrawsOnlyTheWhiteOverlay)
{
    const auto texts = captions(kGlossy, 100);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, kWhite);
    // The right side is the fill edge, 200, and not the text's own 115. The black caption is left
    // out because the edge lies beyond it.
    EXPECT_EQ(texts[0].box, (Box{85, 2, 200, 16}));
}

TEST(ProgressBarCaption, GlossyAtZeroDrawsOnlyTheBlackCaption)
{
    // The fill edge is 0, left of the caption's start at 85, so there is nothing to repaint in
    // white.
    const auto texts = captions(kGlossy, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, kBlack);
}

TEST(ProgressBarCaption, GlossyAtHalfRepaintsTheLeftPartWhite)
{
    const auto texts = captions(kGlossy, 50);
    // The order matters: the full black caption comes first, then the white one covers its part
    // left of the fill edge at 100.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, kBlack);
    EXPECT_EQ(texts[0].box, (Box{85, 2, 115, 16}));
    EXPECT_EQ(texts[1].color, kWhite);
    EXPECT_EQ(texts[1].box, (Box{85, 2, 100, 16}));
}

TEST(ProgressBarCaption, DarkIsSilverWithTheOverlayInTheLightenedColour)
{
    const auto texts = captions(kDark, 50);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, kSilver);
    // The blue is 71, 136, 234 in red, green, blue order; an amount of 80 lifts it to 128, 173,
    // 240.
    EXPECT_EQ(texts[1].color, LightenColor(kBlue, 80));
    EXPECT_EQ(texts[1].box.right, 100);
}

TEST(ProgressBarCaption, TheTargetGetsItsFontBackAndStaysTransparent)
{
    BarState state;
    state.scrolling = kGlossy;
    state.position = 50;
    state.showText = true;
    state.font = QFont(QStringLiteral("Liberation Serif"), 20);
    DrawingScratch scratch;
    RecordingTarget target(200, 17, kExtent);
    // Differs from the caption font in family and size, so a caption font left selected would show
    // in the comparison.
    const QFont own(QStringLiteral("Liberation Mono"), 7);
    target.selectFont(own);
    BarPainter(state, scratch, target).compose(200, 17);
    EXPECT_EQ(target.font(), own);
    // Unlike the font, the background mode is not a value this test set beforehand; Transparent is
    // simply what must hold after compose.
    EXPECT_EQ(target.bkMode(), BackgroundMode::Transparent);
}

// With the machine's real font: the caption's rectangle is the measured text centred, and
// the caption changes nothing outside it.
TEST(ProgressBarCaption, RealCaptionStaysInsideItsMeasuredRectangle)
{
    for (const int style : {kSmooth, kGlossy, kDark}) {
        // The two bars differ only in their caption, so a pixel that differs between them comes
        // from the text.
        TestBar with(200, 17, style, 50, kBlue);
        TestBar without(200, 17, style, 50, kBlue);
        with.state.showText = true;
        with.state.font = QFont(QStringLiteral("Arial"));
        with.state.font.setPointSizeF(8.25);
        with.draw();
        without.draw();

        // Drawing hands the surface its earlier font back, so the caption font has to be selected
        // again before measuring.
        with.surface.selectFont(with.state.font);
        const QSize extent = with.surface.measureText(QStringLiteral("50 %"));
        const Box box = centerCaption(200, 17, extent.width(), extent.height());
        Box kept = box;
        if (isTwoTone(style))
            kept.right = 100; // the overlay cut it at the fill edge
        EXPECT_EQ(with.scratch.caption, kept) << "style " << style;
        int changed = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 200; ++x) {
                if (with.at(x, y) == without.at(x, y))
                    continue;
                ++changed;
                EXPECT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                    << "style " << style << " changed (" << x << ", " << y << ")";
            }
        // Without this count the loop would also pass if no caption had been drawn.
        EXPECT_GT(changed, 0) << "style " << style;
    }
}

} // namespace
