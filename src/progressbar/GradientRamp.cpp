#include "GradientRamp.h"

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

GradientRamp::GradientRamp(Color first, Color last, int n)
    : m_red(float(first.red())), m_green(float(first.green())), m_blue(float(first.blue()))
{
    if (n != 0) {
        m_dRed = (float(last.red()) - m_red) / float(n);
        m_dGreen = (float(last.green()) - m_green) / float(n);
        m_dBlue = (float(last.blue()) - m_blue) / float(n);
    }
}

Color GradientRamp::at(std::int64_t i) const
{
    const double step = double(i);
    return runtime::rgb(channel(m_red + step * m_dRed), channel(m_green + step * m_dGreen), channel(m_blue + step * m_dBlue));
}

} // namespace progressbar
