#pragma once

#include "ColorMath.h"

#include <cstdint>

namespace progressbar {

// The colours of an n-step gradient from `first` (line 0) to `last` (line n). The per-step
// increments are kept as 32-bit floats, as the drawing routine stores them, and each
// channel is rounded to the nearest integer, halves to even. With n = 0 there are no
// increments (the division fails and is skipped): every line is `first`.
class GradientRamp {
public:
    GradientRamp(Color first, Color last, int n);

    Color at(std::int64_t i) const;

private:
    float m_red, m_green, m_blue;
    float m_dRed = 0, m_dGreen = 0, m_dBlue = 0;
};

} // namespace progressbar
