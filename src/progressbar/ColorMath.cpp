#include "ColorMath.h"

#include "platform/Desktop.h"
#include "runtime/Rounding.h"

#include <algorithm>

namespace progressbar {

namespace {

constexpr int kChannelMax = 255;

int channelFromDouble(double value)
{
    return int(std::clamp(runtime::roundHalfEven(value), 0.0, double(kChannelMax)));
}

} // namespace

std::uint32_t ResolveColor(std::uint32_t color)
{
    if (color & kSystemColorBit)
        return platform::Desktop::instance().sysColor(int(color & ~kSystemColorBit));
    return color;
}

std::uint32_t LightenColor(std::uint32_t color, int a)
{
    const auto lighten = [a](int x) { return std::clamp(a + x * (kChannelMax - a) / kChannelMax, 0, kChannelMax); };
    return rgb(lighten(redOf(color)), lighten(greenOf(color)), lighten(blueOf(color)));
}

std::uint32_t MixColor(std::uint32_t c1, std::uint32_t c2, int w)
{
    const std::uint32_t a = ResolveColor(c1);
    const std::uint32_t b = ResolveColor(c2);
    const auto mix = [w](int x1, int x2) {
        return channelFromDouble(double(kChannelMax - w) * x2 / kChannelMax + double(w) * x1 / kChannelMax);
    };
    return rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

} // namespace progressbar
