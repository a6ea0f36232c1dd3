#pragma once

#include "BarState.h"
#include "DrawingScratch.h"

#include <cstdint>
#include <string>

namespace progressbar {

class DrawTarget;

// Composes one redraw of a bar on a drawing target: background, the style chosen by
// Scrolling, then the caption. The copy to the screen is the control's business.
//
// A BrushStyle outside 0..5 (but within 16 bits) names no hatch brush: the hatched style
// then draws its edge and no fill, as any missing brush leaves its part undrawn. Outside
// 16 bits it raises the Overflow run-time error, which ends the redraw.
class BarPainter {
public:
    BarPainter(BarState& state, DrawingScratch& scratch, DrawTarget& target);

    // A redraw over a client area of width x height pixels, up to the copy to the screen:
    // caps the position at 100, paints the background (black for the dark style, else
    // white), runs the style's painter, draws the caption.
    void compose(int width, int height);

    // The block-style sequence (styles 0, 1, 2 and every value outside 0..9).
    void LayoutFill();
    void PaintFill();
    void PaintGaps();
    void PaintFrame();

    void PaintFlat();
    void PaintEtched();
    void PaintShaded();
    void PaintDark();
    void PaintHatched();
    void PaintPicture();
    void PaintGlossy();

    void DrawCaption();
    void CenterCaption(const std::string& text);
    void DrawCaptionOverlay(const std::string& text);

private:
    Color L(int a) const;
    Color M(int w) const;
    void gradient(Color first, Color last, int x, int y, int x2, int y2, bool vertical);
    void paintHorizontalFill();
    void paintVerticalFill();

    BarState& m_state;
    DrawingScratch& m_scratch;
    DrawTarget& m_target;
    int m_width = 0;
    int m_height = 0;
};

} // namespace progressbar
