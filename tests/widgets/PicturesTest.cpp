// The pictures built into the program: one for each painted control of every window, in
// each of its looks, at the control's size for any DPI.

#include "forms/Forms.h"
#include "widgets/pictures/Pictures.h"

#include <gtest/gtest.h>

#include <string>

using namespace widgets::pictures;

namespace {

// Display scales from 100% (96) to 300% (288).
constexpr unsigned kDpis[] = {96, 120, 144, 168, 192, 240, 288};

// Mirrors what the exporter writes for each kind: four looks for a button, two for a framed panel
// and one otherwise. A look added there has to be added here to be tested.
std::vector<Look> looksOf(const std::string& kind)
{
    if (kind == "ButtonPlus")
        return {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
    if (kind == "FramePlus")
        return {Look::Normal, Look::Disabled};
    return {Look::Normal};
}

// The top byte of a pixel is its alpha; one pixel with a nonzero alpha is enough.
bool hasVisiblePixels(const runtime::PixelBuffer& pixels)
{
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.at(x, y) >> 24 != 0)
                return true;
    return false;
}

// The values go in row by row from the top left. The list must not be longer than width * height,
// as the copy has no bound of its own.
runtime::PixelBuffer filled(int width, int height, std::initializer_list<std::uint32_t> pixels)
{
    runtime::PixelBuffer buffer(width, height, 1, 0);
    std::copy(pixels.begin(), pixels.end(), buffer.data());
    return buffer;
}

} // namespace

TEST(Pictures, EveryPaintedControlOfEveryWindowHasItsPicturesAtItsSizeForEachDpi)
{
    // Counts the controls checked, so that the test can't pass by finding none.
    int painted = 0;
    for (const forms::Form* form : forms::allForms()) {
        for (const forms::Control& c : form->controls) {
            const std::string kind = c.kind;
            if (kind != "ButtonPlus" && kind != "FramePlus" && kind != "Shape")
                continue;
            ++painted;
            SCOPED_TRACE(std::string(form->name) + "." + c.name);
            for (Look look : looksOf(kind))
                for (unsigned dpi : kDpis) {
                    const runtime::PixelBuffer p = picture(form->name, c.name, look, dpi);
                    // A null picture ends the test at once, because the size and pixel checks
                    // below would only repeat the failure.
                    ASSERT_FALSE(p.isNull()) << "look " << int(look) << " at " << dpi;
                    EXPECT_EQ(p.width(), deviceLength(c.width, dpi));
                    EXPECT_EQ(p.height(), deviceLength(c.height, dpi));
                    EXPECT_TRUE(hasVisiblePixels(p));
                }
            // Title and card measurements exist for framed panels and for no other painted kind.
            EXPECT_EQ(frame(form->name, c.name) != nullptr, kind == "FramePlus");
            // Only the help button shows a picture of its own in place of its caption.
            EXPECT_EQ(entry(form->name, c.name, Look::Normal)->caption,
                      kind == "ButtonPlus" && std::string(c.name) != "image2");
        }
    }
    EXPECT_GT(painted, 20);
}

TEST(Pictures, TheMainWindowsPicturesAreThereAndNoOthers)
{
    for (const char* name : {"Image4", "Image3", "Image5", "Image7", "Image1"})
        EXPECT_FALSE(picture("frmEssaiMemCpu", name, Look::Normal, 144).isNull()) << name;
    const runtime::PixelBuffer background = picture("frmEssaiMemCpu", "Image4", Look::Normal, 192);
    // 192 DPI is twice 96, so 1034 pixels stand for a width of 517 in the description.
    EXPECT_EQ(background.width(), 1034);
    EXPECT_EQ(background.at(500, 300) >> 24, 0xFFu); // opaque
    // Four ways to get a null picture: a name without one, a name looked up under another window,
    // a look that a Shape lacks, and a DPI of 0.
    EXPECT_TRUE(picture("frmEssaiMemCpu", "Label22", Look::Normal, 96).isNull());
    EXPECT_TRUE(picture("advance", "Image4", Look::Normal, 96).isNull());
    EXPECT_TRUE(picture("frmEssaiMemCpu", "Shape1", Look::Hover, 96).isNull());
    EXPECT_TRUE(picture("frmEssaiMemCpu", "Image4", Look::Normal, 0).isNull());
}

TEST(Pictures, FramedPanelsKeepTheirTitleOnTheCard)
{
    const Frame* panel = frame("frmEssaiMemCpu", "Frame1");
    // Needed before the pointer is read in the lines that follow.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->cardTop, 12);
    EXPECT_GT(panel->titleTop, panel->cardTop);
    EXPECT_GT(panel->titleHeight, 8);
    // The strip above the card is left clear.
    const runtime::PixelBuffer card = picture("frmEssaiMemCpu", "Frame1", Look::Normal, 96);
    // At 96 DPI one unit is one pixel, so row 5 lies above the card, which starts at row 12. Zero
    // means fully transparent.
    for (int x = 0; x < card.width(); ++x)
        EXPECT_EQ(card.at(x, 5), 0u);
    // The centre must be painted, otherwise an entirely clear picture would pass the loop above.
    EXPECT_NE(card.at(card.width() / 2, card.height() / 2), 0u);
}

TEST(Pictures, TheIconAtEverySide)
{
    // The exporter stores 16, 20, 24, 32, 48 and 256; the sides 40, 64 and 300 have no stored
    // image and still must come out at exactly the size asked for.
    for (int side : {16, 20, 24, 32, 40, 48, 64, 256, 300}) {
        const runtime::PixelBuffer i = icon(side);
        ASSERT_EQ(i.width(), side);
        EXPECT_EQ(i.height(), side);
        EXPECT_TRUE(hasVisiblePixels(i));
    }
    EXPECT_TRUE(icon(0).isNull());
    // The 16-pixel design is its own, not the larger one reduced.
    EXPECT_NE(icon(16), resampled(icon(20), 16, 16));
}

TEST(Pictures, ResamplingAveragesTheAreaUnderEachPixel)
{
    struct Case {
        const char* what;
        runtime::PixelBuffer source;
        int width, height;
        std::vector<std::uint32_t> expected;
    };
    // Halves round up: two black and two white pixels average 127.5, giving 0x80. From two to
    // three, the middle pixel covers a third of each source pixel, hence half blue, 0x80. From
    // three to two, the first covers one black pixel and half a blue one: 255 * 0.5 / 1.5 = 85, or
    // 0x55. Alpha is averaged like the colours.
    const Case cases[] = {
        {"halved: four pixels into one", filled(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}), 1, 1,
         {0xFF808080}},
        {"alpha averaged too", filled(2, 1, {0xFF204060, 0x00000000}), 1, 1, {0x80102030}},
        {"two into three: the middle one shares both", filled(2, 1, {0xFF000000, 0xFF0000FF}), 3, 1,
         {0xFF000000, 0xFF000080, 0xFF0000FF}},
        {"the same size stays", filled(2, 1, {0x11223344, 0x55667788}), 2, 1, {0x11223344, 0x55667788}},
        {"one and a half to one", filled(3, 1, {0xFF000000, 0xFF0000FF, 0xFF0000FF}), 2, 1, {0xFF000055, 0xFF0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const runtime::PixelBuffer out = resampled(c.source, c.width, c.height);
        // The size has to be right before width * height pixels are read from the result.
        ASSERT_EQ(out.width(), c.width);
        ASSERT_EQ(out.height(), c.height);
        EXPECT_EQ(std::vector<std::uint32_t>(out.data(), out.data() + c.width * c.height), c.expected);
    }
    // An empty source or a zero target side gives a null buffer.
    EXPECT_TRUE(resampled({}, 2, 2).isNull());
    EXPECT_TRUE(resampled(filled(1, 1, {0}), 0, 2).isNull());
}

TEST(Pictures, TheAtlasesDecodeAgainOnceReleased)
{
    // The buffer is compared after the release, so it has to keep its own pixels rather than point
    // into an atlas.
    const runtime::PixelBuffer before = picture("advance", "ReyCommand1", Look::Hover, 144);
    releaseAtlases();
    EXPECT_EQ(picture("advance", "ReyCommand1", Look::Hover, 144), before);
    // Rules out a match between two null buffers.
    EXPECT_FALSE(before.isNull());
}
