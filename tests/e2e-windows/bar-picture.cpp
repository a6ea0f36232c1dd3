// The Linux program's rendering of a bar without its caption, for the pixel comparison of
// the Windows program's bars: the neutral painter, the one both front-ends draw with, on a
// plain pixel buffer. A console program:
//   bar-picture POSITION COLOR SCROLLING ORIENTATION WIDTH HEIGHT DPI OUT.ppm
// COLOR is the resolved fill colour, 0x00BBGGRR; WIDTH and HEIGHT are the bar's client
// area in device pixels at DPI.

#include "progressbar/BarPainter.h"
#include "progressbar/RasterSurface.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 9) {
        std::fprintf(stderr, "usage: bar-picture POSITION COLOR SCROLLING ORIENTATION WIDTH HEIGHT DPI OUT.ppm\n");
        return 2;
    }
    progressbar::BarState state;
    state.position = std::atoi(argv[1]);
    state.color = runtime::Color(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 0)));
    state.scrolling = std::atoi(argv[3]);
    state.orientation = std::atoi(argv[4]);
    state.showText = false;
    const int width = std::atoi(argv[5]);
    const int height = std::atoi(argv[6]);
    const int dpi = std::atoi(argv[7]);
    progressbar::DrawingScratch scratch;
    progressbar::RasterSurface surface(runtime::PixelBuffer(width, height, dpi / 96.0),
                                       [](int) { return std::uint32_t(0); });
    progressbar::BarPainter(state, scratch, surface).compose(MulDiv(width, 96, dpi), MulDiv(height, 96, dpi));

    const runtime::PixelBuffer& pixels = surface.pixels();
    std::FILE* out = std::fopen(argv[8], "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", pixels.width(), pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            const std::uint32_t p = pixels.at(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
