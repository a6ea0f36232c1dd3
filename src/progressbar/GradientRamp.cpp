#include "GradientRamp.h"

#include "ColorMath.h"

#include <algorithm>


namespace progressbar {

namespace {

constexpr double kChannelMax = 255;
// Adding and taking away 1.5 * 2^52 drops the fraction of any smaller number, rounding it
// to the nearest integer with halves to even (the default rounding mode, which the program
// never changes): a branch-free round, as it runs three times a line of every gradient.
constexpr double kRoundingShift = 6755399441055744.0;

int channel(double value)
{
    return int(std::clamp((value + kRoundingShift) - kRoundingShift, 0.0, kChannelMax));
}

} // namespace

GradientRamp::GradientRamp(std::uint32_t first, std::uint32_t last, int n)
    : m_red(float(redOf(first))), m_green(float(greenOf(first))), m_blue(float(blueOf(first)))
{
    if (n != 0) {
        m_dRed = (float(redOf(last)) - m_red) / float(n);
        m_dGreen = (float(greenOf(last)) - m_green) / float(n);
        m_dBlue = (float(blueOf(last)) - m_blue) / float(n);
    }
}

std::uint32_t GradientRamp::at(std::int64_t i) const
{
    const double step = double(i);
    return rgb(channel(m_red + step * m_dRed), channel(m_green + step * m_dGreen), channel(m_blue + step * m_dBlue));
}

} // namespace progressbar
