/*
 * Checks text drawn through GDI fonts: the face that is really chosen, the measured size, the
 * colour and clipping, and the resolution on a dense surface. Drawing tests build a surface bound
 * to their renderer, draw digits in red, and then count pixels in regions of the buffer.
 * Measurements and drawing positions are in logical pixels, while the counting is in device
 * pixels.
 */
#include "progressbar/RasterSurface.h"
#include "progressbar/win32/GdiTextRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using progressbar::Box;
using progressbar::FontDescription;
using progressbar::win32::GdiTextRenderer;
using progressbar::win32::faceOf;
using runtime::PixelBuffer;

const FontDescription kArial{"Arial", 8.25, 400, false, false, false};
constexpr progressbar::Color kRed = runtime::rgb(200, 0, 0);

// The surface gets a pointer to the renderer, so each test declares the renderer first and it
// outlives the surface. The buffer is given no fill colour; the touched counts rely on it starting
// white.
progressbar::RasterSurface surface(int width, int height, double ratio, GdiTextRenderer& text)
{
    return {PixelBuffer(int(width * ratio), int(height * ratio), ratio), [](int) { return 0u; }, &text};
}

struct Count {
    int exact = 0;   // pixels in the text's colour
    int touched = 0; // pixels no longer white
};

// The bounds are device pixels with right and bottom excluded, and must lie within the buffer. At
// ratio 2 an 80 x 20 surface is counted as 160 x 40.
Count count(const PixelBuffer& pixels, int left, int top, int right, int bottom)
{
    Count c;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            c.exact += pixels.at(x, y) == PixelBuffer::pixelOf(kRed);
            c.touched += pixels.at(x, y) != PixelBuffer::kWhitePixel;
        }
    return c;
}

TEST(GdiTextRenderer, TheFacesTheProgramNamesAreThemOrTheirMetricTwins)
{
    const struct {
        const char* face;
        const wchar_t* twin;
    } cases[] = {{"Arial", L"Liberation Sans"}, {"Verdana", L"DejaVu Sans"}};
    for (const auto& c : cases) {
        HFONT font = progressbar::win32::createFont({c.face, 8.25, 400, false, false, false}, 96);
        ASSERT_NE(font, nullptr);
        const std::wstring face = faceOf(font);
        // Widening char by char is enough because the face names are plain ASCII.
        const std::wstring named(c.face, c.face + std::char_traits<char>::length(c.face));
        EXPECT_TRUE(face == named || face == c.twin) << c.face;
        DeleteObject(font);
    }
}

TEST(GdiTextRenderer, MeasuresInLogicalPixelsWiderForLongerAndBolderText)
{
    GdiTextRenderer text;
    const progressbar::TextExtent short_ = text.measure(kArial, "25 %");
    const progressbar::TextExtent long_ = text.measure(kArial, "100 %");
    FontDescription bold = kArial;
    bold.weight = 700;
    EXPECT_GT(short_.width, 10);
    EXPECT_GE(short_.height, 11) << "8.25 pt is 11 pixels at 96 DPI, plus the leading";
    EXPECT_LE(short_.height, 16);
    EXPECT_GT(long_.width, short_.width);
    // Equal widths are accepted, since a bold face need not have wider advances.
    EXPECT_GE(text.measure(bold, "100 %").width, long_.width);
    EXPECT_EQ(text.measure(kArial, "").width, 0);
}

TEST(GdiTextRenderer, DrawsInTheExactColourInsideTheClipOnly)
{
    GdiTextRenderer text;
    progressbar::RasterSurface target = surface(80, 20, 1, text);
    // The clip cuts the text's right half off.
    text.draw(target, kArial, "8888", 2, 2, kRed, Box{0, 0, 14, 20});
    const Count inside = count(target.pixels(), 0, 0, 14, 20);
    EXPECT_GT(inside.exact, 5) << "the stems are fully covered";
    EXPECT_GE(inside.touched, inside.exact);
    EXPECT_EQ(count(target.pixels(), 14, 0, 80, 20).touched, 0);
}

TEST(GdiTextRenderer, DrawsAtTheSurfacesResolution)
{
    GdiTextRenderer text;
    progressbar::RasterSurface plain = surface(80, 20, 1, text);
    progressbar::RasterSurface dense = surface(80, 20, 2, text);
    text.draw(plain, kArial, "8888", 2, 2, kRed, Box{0, 0, 80, 20});
    text.draw(dense, kArial, "8888", 2, 2, kRed, Box{0, 0, 80, 20});
    const int plainCover = count(plain.pixels(), 0, 0, 80, 20).touched;
    const int denseCover = count(dense.pixels(), 0, 0, 160, 40).touched;
    // Twice the resolution in both directions covers about four times the pixels; asking for three
    // leaves room for differences at the glyph edges.
    EXPECT_GT(denseCover, 3 * plainCover) << "four times the pixels, not a stretched copy";
    EXPECT_EQ(count(dense.pixels(), 0, 0, 4, 40).touched, 0) << "the cell starts at device pixel 4";
}

} // namespace
