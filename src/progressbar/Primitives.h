#pragma once

// The drawing routines every style shares.

#include "Box.h"
#include "ColorMath.h"

namespace progressbar {

class DrawTarget;

// Fills the box with the colour, resolved first through the target's colour table.
void FillBox(const Box& box, Color color, DrawTarget& target);
// Frames the box with the colour as given (callers pass resolved colours).
void FrameBox(const Box& box, Color color, DrawTarget& target);

// A one-pixel line in the resolved colour from (X, Y) to the end point (Width, Height),
// which is not drawn: Width and Height are the end point, not sizes.
void DrawLine(int X, int Y, int Width, int Height, DrawTarget& cHdc, Color Color);

// n + 1 lines running from lEndColor (line 0) to lStartcolor (line n). With bH true, n = X2
// and line i is vertical at x = X + i from y = Y up to Y2; with bH false, n = Y2 and line i
// is horizontal at y = Y + i from x = X toward X2. n < 0 draws nothing. Both colours come
// back resolved in the caller's variables; bH is not changed. Lines that would lie wholly
// outside the target, or whose coordinate leaves the 32-bit range, are skipped.
void DrawGradient(Color& lEndColor, Color& lStartcolor, int X, int Y, int X2, int Y2,
                  DrawTarget& hdc, bool& bH);

} // namespace progressbar
