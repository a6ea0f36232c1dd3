#pragma once

#include "Box.h"

namespace progressbar {

// Working rectangles and widths of a redraw, kept by the control from one redraw to the
// next. The block styles move the client rectangle's left edge to 3 and back to 0.
struct DrawingScratch {
    Box client;
    Box fill;
    Box gap;
    Box caption;
    int blockWidth = 0;
    int gapWidth = 0;
    double fillFraction = 0;
};

} // namespace progressbar
