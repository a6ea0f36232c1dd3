#pragma once

// The arithmetic of the drawing styles and of the caption, without any drawing: where the
// fill ends, where the bands and blocks lie, where the caption goes and which part of it
// is repainted over the fill.

#include "Box.h"

#include <cstdint>
#include <string>

namespace progressbar {

constexpr std::int32_t kFullPosition = 100;

// Nearest whole number, halves to even, held within 32 bits: a coordinate beyond the
// 32-bit range lies far outside any surface, so saturating it changes no pixel.
int roundCoord(double value);

// The position a redraw draws: above 100 it becomes 100; there is no lower bound.
std::int32_t cappedPosition(std::int32_t position);

// round(length * (position / divisor)): the fill extent of the single-step styles (the
// divisor is 100, or 101 for the shaded, hatched and picture styles).
int scaledExtent(int length, std::int32_t position, double divisor);

// LayoutFill of the block styles (0, 1, 2 and every value outside 0..9).
struct FillLayout {
    Box client;           // {3, 0, W, H}
    Box fill;             // its copy, with the fill end on the step grid
    int blockWidth = 0;   // 6 for the blocks style, else 0
    int gapWidth = 0;     // 2
    double fraction = 0;  // position / 98, at least 0 (1 - that when vertical)
    int step() const { return blockWidth + gapWidth; }
};
FillLayout layoutFill(int width, int height, std::int32_t position, std::int32_t scrolling,
                      std::int32_t orientation);

// PaintFill, horizontal: a fill end of 14 or less becomes 12, so an empty bar still shows
// a short piece of fill.
int raisedFillRight(int fillRight);
// The solid band between the two shaded edges: {4, 8, right, H - 8}, its right pulled in
// by 4 when the fill end comes within 4 pixels of the far end.
Box horizontalBand(int fillRight, int width, int height);
Box verticalBand(int fillTop, int width, int height);
// Left edge of marquee block k (0, 1, 2): 45 pixels behind the fill end at position 0,
// reaching it at 100.
int marqueeBlockLeft(int fillRight, int k, std::int32_t position);

// Glossy style: height of each of its two bands, round((H - 3) / 2).
int glossyBandHeight(int height);

// The caption: "Searching.." for the marquee, else the position and " %".
std::string captionText(std::int32_t scrolling, std::int32_t position);
// The dark and glossy styles repaint the part of the caption over the fill.
bool isTwoTone(std::int32_t scrolling);
// The caption of extent tw x th centred in W x H (rounded halves to even).
Box centerCaption(int width, int height, int textWidth, int textHeight);
// Fill edge of the caption split: position / 100 * W.
double fillEdge(std::int32_t position, int width);

// Which parts of a caption are drawn: the whole caption in the base colour unless it is
// two-tone and lies wholly left of the fill edge; for two-tone captions not wholly right of
// the edge, the overlay, which is the caption clipped at the edge.
struct CaptionSplit {
    bool drawBase = false;
    bool drawOverlay = false;
    Box overlay;
};
CaptionSplit splitCaption(const Box& caption, double edge, bool twoTone);

} // namespace progressbar
