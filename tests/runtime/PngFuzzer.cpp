// libFuzzer target: any bytes decode to a picture within its bounds or to an error.

#include "runtime/Png.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (runtime::PngAlpha alpha : {runtime::PngAlpha::Premultiplied, runtime::PngAlpha::Dropped}) {
        const runtime::PngImage image = runtime::decodePng(std::span(data, size), alpha);
        const runtime::PixelBuffer& p = image.pixels;
        const bool good = image.error == runtime::PngError::None;
        if (good == p.isNull() || p.width() > runtime::kMaxPngSide || p.height() > runtime::kMaxPngSide)
            std::abort();
    }
    return 0;
}
