// Text through Qt's fonts on the plain surface, and the bar's Qt-side persistence: these
// need the machine's fonts and Qt's image formats, so they run on Linux only.
#include "PixelGrid.h"
#include "TestBar.h"
#include "progressbar/BarGeometry.h"
#include "progressbar/BarPersistence.h"
#include "progressbar/qt/PictureEntry.h"
#include "progressbar/qt/QtTextRenderer.h"
#include "runtime/qt/QtPixels.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace progressbar;
using pixeltest::filledSurface;

namespace {

constexpr Color kPaper = kWhite;
constexpr Color kGreen(0x00FF00);
constexpr Color kInk(0x202020);
constexpr Color kBlue(0xEA8847);

// Fields other than face and size keep the defaults of FontDescription.
FontDescription font(const char* face, double points)
{
    FontDescription description;
    description.face = face;
    description.points = points;
    return description;
}

// The box is 16 x 10 pixels, too small for this text in both directions, so a renderer that
// ignored the clip would leave ink to the right and below.
TEST(ProgressBarText, TextIsClippedToItsBox)
{
    QtTextRenderer text;
    RasterSurface s = filledSurface(60, 24, kPaper, 1, &text);
    s.selectFont(font("Liberation Sans", 14));
    s.setBkMode(BackgroundMode::Transparent);
    s.setTextColor(kBlack);
    const Box box{4, 2, 20, 12};
    s.drawText(box, "WWWWWW");
    int inked = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            if (!inside)
                EXPECT_EQ(s.pixel(x, y), kPaper) << x << ", " << y;
            else if (s.pixel(x, y) != kPaper)
                ++inked;
        }
    // Guards against passing because nothing was drawn at all.
    EXPECT_GT(inked, 0);
}

TEST(ProgressBarText, OpaqueTextFillsItsCellWithTheBackgroundColour)
{
    QtTextRenderer text;
    RasterSurface s = filledSurface(80, 30, kPaper, 1, &text);
    s.selectFont(defaultFont());
    s.setBkColor(kGreen);
    s.setBkMode(BackgroundMode::Opaque);
    const TextExtent extent = s.measureText("25 %");
    // With an empty extent the sampled positions below would prove nothing.
    ASSERT_GT(extent.width, 0);
    ASSERT_GT(extent.height, 0);
    // The box is meant to be larger than the text, so the samples tell the text's own cell from
    // the box: green ends after extent.width columns and extent.height rows, and the rest of the
    // box stays paper.
    s.drawText({5, 3, 70, 28}, "25 %");
    EXPECT_EQ(s.pixel(5, 3), kGreen);
    EXPECT_EQ(s.pixel(5 + extent.width - 1, 3), kGreen);
    EXPECT_EQ(s.pixel(5 + extent.width, 3), kPaper);
    EXPECT_EQ(s.pixel(5, 3 + extent.height), kPaper);
}

TEST(ProgressBarText, TextIsMeasuredAsTheFontsAdvanceAndLineHeight)
{
    QtTextRenderer text;
    RasterSurface s = filledSurface(4, 4, kPaper, 1, &text);
    s.selectFont(font("Arial", 8.25));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    const QImage image = runtime::imageOf(s.pixels());
    // The metrics are taken for an image made from the surface, so that the expected values use
    // the same resolution as the renderer.
    const QFontMetrics metrics(arial, &image);
    for (const char* line : {"0 %", "25 %", "100 %", "-10 %", "Searching.."}) {
        const TextExtent expected{metrics.horizontalAdvance(QString::fromUtf8(line)), metrics.height()};
        EXPECT_EQ(s.measureText(line), expected) << line;
        EXPECT_EQ(s.measureText(line), expected) << "measured again";
    }
    // "0 %" was already measured in Arial above, so a result remembered by the text alone would
    // give the old height here.
    s.selectFont(font("Liberation Serif", 20));
    EXPECT_GT(s.measureText("0 %").height, metrics.height()) << "a new font is measured anew";
}

TEST(ProgressBarText, AtRatioTwoACaptionIsDrawnAtDeviceResolutionInsideItsBox)
{
    const std::string caption = "45 %";
    QtTextRenderer text;
    RasterSurface one = filledSurface(60, 20, kPaper, 1, &text);
    RasterSurface two = filledSurface(60, 20, kPaper, 2, &text);
    for (RasterSurface* s : {&one, &two}) {
        s->selectFont(defaultFont());
        s->setTextColor(kInk);
        s->setBkMode(BackgroundMode::Transparent);
    }
    EXPECT_EQ(two.measureText(caption), one.measureText(caption)) << "measured in logical pixels at any ratio";
    const TextExtent extent = two.measureText(caption);
    const Box box{10, 3, 10 + extent.width, 3 + extent.height};
    two.drawText(box, caption);

    const QImage image = runtime::imageOf(two.pixels());
    int inked = 0;
    int splitBlocks = 0;
    // Steps over 2 x 2 device blocks, each one logical pixel. A block whose four pixels are equal
    // could come from a scaled-up picture; one that differs inside could not.
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb a = image.pixel(x, y);
            // The box is in logical pixels and x and y are device pixels, hence the factor 2.
            const bool inside = x >= 2 * box.left && x < 2 * box.right && y >= 2 * box.top && y < 2 * box.bottom;
            const bool uniform = a == image.pixel(x + 1, y) && a == image.pixel(x, y + 1) && a == image.pixel(x + 1, y + 1);
            if (!inside) {
                EXPECT_TRUE(uniform && a == qRgb(255, 255, 255)) << "ink outside the caption's box at " << x << ", " << y;
                continue;
            }
            // A block counts as inked when it is not plain white, so the split blocks are a subset
            // of the inked ones.
            inked += !uniform || a != qRgb(255, 255, 255);
            splitBlocks += !uniform;
        }
    EXPECT_GT(inked, 20) << "the caption is drawn";
    // Glyphs at the device's resolution have edges inside a logical pixel; an upscaled
    // logical caption would have none.
    EXPECT_GT(splitBlocks, inked / 4);
}

// With the machine's real font: the caption's rectangle is the measured text centred, and
// the caption changes nothing outside it.
TEST(ProgressBarText, RealCaptionStaysInsideItsMeasuredRectangle)
{
    QtTextRenderer text;
    for (const int style : {kSmooth, kGlossy, kDark}) {
        // The two bars differ only in the caption, so each differing pixel was changed by the
        // text.
        TestBar with(200, 17, style, 50, kBlue, pixeltest::systemColors(), 1, &text);
        TestBar without(200, 17, style, 50, kBlue);
        with.state.showText = true;
        with.state.font = font("Arial", 8.25);
        with.draw();
        without.draw();

        // Painting gives the surface its earlier font back, so the caption's font has to be
        // selected again before measuring.
        with.surface.selectFont(with.state.font);
        const TextExtent extent = with.surface.measureText("50 %");
        const Box box = centerCaption(200, 17, extent.width, extent.height);
        // The scratch keeps the box of the last caption pass. In the two-tone styles that is the
        // overlay, cut at 50 % of 200, while the first pass still used the whole box; the pixel
        // check below therefore uses box and not kept.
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
        EXPECT_GT(changed, 0) << "style " << style;
    }
}

TEST(ProgressBarText, DefaultFontIsArial825WithAMetricCompatibleStandIn)
{
    const QFont qfont = qtFont(defaultFont());
    EXPECT_EQ(qfont.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(qfont.pointSizeF(), 8.25);
    // family() above gives the name that was asked for; QFontInfo gives the face the system really
    // matched.
    const QString face = QFontInfo(qfont).family();
    EXPECT_TRUE(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans")) << face.toStdString();
}

TEST(ProgressBarText, AQtFontAndItsDescriptionGoBothWays)
{
    QFont qfont(QStringLiteral("Liberation Serif"));
    qfont.setPointSizeF(10.5);
    qfont.setBold(true);
    qfont.setItalic(true);
    qfont.setStrikeOut(true);
    const FontDescription description = describeFont(qfont);
    // The fields are face, size and weight, then the flags, where -1 is set and 0 is not. The
    // single 0 is underline, the one flag left off above.
    EXPECT_EQ(fontToText(description), "Liberation Serif,10.5,700,-1,0,-1");
    const QFont back = qtFont(description);
    EXPECT_EQ(back.family(), qfont.family());
    EXPECT_DOUBLE_EQ(back.pointSizeF(), 10.5);
    EXPECT_TRUE(back.bold());
    EXPECT_TRUE(back.italic());
    EXPECT_FALSE(back.underline());
    EXPECT_TRUE(back.strikeOut());
    // A comma separates fields in the text form, but in a description it belongs to the face and
    // must not split the name.
    EXPECT_EQ(qtFont(font("Face, with comma", 9)).family(), QStringLiteral("Face, with comma"));
}

TEST(ProgressBarText, PictureTextRoundTripsAndEmptyIsNoPicture)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    // One pixel of another colour in the last corner shows up a flipped or shifted picture, which
    // a plain fill would hide.
    picture.setPixel(2, 1, qRgb(200, 100, 0));
    const QImage back = imageFromText(imageToText(picture));
    ASSERT_FALSE(back.isNull());
    // The decoded image may have another pixel format, so it is converted before comparing.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(imageToText(QImage()), "");
    EXPECT_TRUE(imageFromText("").isNull());
    EXPECT_TRUE(imageFromText("not a picture at all").isNull());
}

} // namespace
