#include "Primitives.h"

#include "ColorMath.h"
#include "DrawTarget.h"
#include "GradientRamp.h"

#include <algorithm>

namespace progressbar {

void FillBox(const Box& box, std::uint32_t color, DrawTarget& target)
{
    target.fillRect(box, ResolveColor(color));
}

void FrameBox(const Box& box, std::uint32_t color, DrawTarget& target)
{
    target.frameRect(box, color);
}

void DrawLine(int X, int Y, int Width, int Height, DrawTarget& cHdc, std::uint32_t Color)
{
    cHdc.line(X, Y, Width, Height, ResolveColor(Color));
}

void DrawGradient(std::uint32_t& lEndColor, std::uint32_t& lStartcolor, int X, int Y, int X2, int Y2,
                  DrawTarget& hdc, bool& bH)
{
    lEndColor = ResolveColor(lEndColor);
    lStartcolor = ResolveColor(lStartcolor);
    const int n = bH ? X2 : Y2;
    // Line i sits at origin + i; only those that can reach the target are drawn.
    const std::int64_t origin = bH ? X : Y;
    const std::int64_t extent = bH ? hdc.width() : hdc.height();
    const std::int64_t first = std::max<std::int64_t>(0, -origin);
    const std::int64_t last = std::min<std::int64_t>(n, extent - 1 - origin);
    const GradientRamp ramp(lEndColor, lStartcolor, n);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::uint32_t color = ramp.at(i);
        const int at = int(origin + i);
        if (bH)
            DrawLine(at, Y, at, Y2, hdc, color);
        else
            DrawLine(X, at, X2, at, hdc, color);
    }
}

} // namespace progressbar
