/*
 * Draws boxes, frames, lines and gradients on a target, a gradient being a run of one-pixel lines
 * whose colours come from a GradientRamp.
 */
#include "Primitives.h"

#include "DrawTarget.h"
#include "GradientRamp.h"

#include <algorithm>

namespace progressbar {

void FillBox(const Box& box, Color color, DrawTarget& target)
{
    target.fillRect(box, color.resolved(target.systemColors()));
}

void FrameBox(const Box& box, Color color, DrawTarget& target)
{
    target.frameRect(box, color);
}

void DrawLine(int X, int Y, int Width, int Height, DrawTarget& cHdc, Color Color)
{
    cHdc.line(X, Y, Width, Height, Color.resolved(cHdc.systemColors()));
}

void DrawGradient(Color& lEndColor, Color& lStartcolor, int X, int Y, int X2, int Y2, DrawTarget& hdc, bool& bH)
{
    lEndColor = lEndColor.resolved(hdc.systemColors());
    lStartcolor = lStartcolor.resolved(hdc.systemColors());
    const int n = bH ? X2 : Y2;
    // Line i sits at origin + i; only those that can reach the target are drawn.
    const std::int64_t origin = bH ? X : Y;
    const std::int64_t extent = bH ? hdc.width() : hdc.height();
    // With origin -20, a width of 100 and n = 200 the loop runs from 20 to 119. The ramp still
    // spans all 200 steps, so clipping does not shift the colours.
    const std::int64_t first = std::max<std::int64_t>(0, -origin);
    const std::int64_t last = std::min<std::int64_t>(n, extent - 1 - origin);
    const GradientRamp ramp(lEndColor, lStartcolor, n);
    for (std::int64_t i = first; i <= last; ++i) {
        const Color color = ramp.at(i);
        // The loop limits keep origin + i within 0 to extent - 1, so the cast to int loses
        // nothing.
        const int at = int(origin + i);
        if (bH)
            DrawLine(at, Y, at, Y2, hdc, color);
        else
            DrawLine(X, at, X2, at, hdc, color);
    }
}

} // namespace progressbar
