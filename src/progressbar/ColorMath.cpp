/*
 * Blends colours channel by channel within 0..255: one routine works in truncating integers, the
 * other in doubles rounded half to even.
 */
#include "ColorMath.h"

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

Color LightenColor(Color color, int a)
{
    const auto lighten = [a](int x) { return std::clamp(a + x * (kChannelMax - a) / kChannelMax, 0, kChannelMax); };
    return runtime::rgb(lighten(color.red()), lighten(color.green()), lighten(color.blue()));
}

Color MixColor(Color c1, Color c2, int w, const runtime::SystemColors& colors)
{
    const Color a = c1.resolved(colors);
    const Color b = c2.resolved(colors);
    const auto mix = [w](int x1, int x2) {
        // With w = 100, x1 = 200 and x2 = 50 the sum is 30.39 + 78.43 = 108.82, so the channel
        // becomes 109.
        return channelFromDouble(double(kChannelMax - w) * x2 / kChannelMax + double(w) * x1 / kChannelMax);
    };
    return runtime::rgb(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

} // namespace progressbar
