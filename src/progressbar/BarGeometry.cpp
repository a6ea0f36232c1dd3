#include "BarGeometry.h"

#include "BarState.h"
#include "runtime/Rounding.h"

#include <algorithm>
#include <limits>

namespace progressbar {

namespace {

constexpr int kTrackLeft = 3;        // the block styles' fill starts after the frame
constexpr int kBlockWidth = 6;
constexpr int kGapWidth = 2;
constexpr double kFullFillAt = 98;   // the block fill reaches the far end at 98
constexpr int kShortFill = 12;
constexpr int kShortFillLimit = 14;
constexpr int kBandInset = 4;
constexpr int kBandEdge = 8;
constexpr int kVerticalBandLeft = 9;
constexpr int kMarqueeSpacing = 12;  // block of 10 lines plus the gap width
constexpr double kMarqueeTravel = 45;

} // namespace

int roundCoord(double value)
{
    const double rounded = runtime::roundHalfEven(value);
    // Converting a double beyond int's range is undefined in C++, so both ends saturate first. The
    // negated test also sends a NaN to the lower limit.
    if (!(rounded > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return int(rounded);
}

std::int32_t cappedPosition(std::int32_t position)
{
    return std::min(position, kFullPosition);
}

int scaledExtent(int length, std::int32_t position, double divisor)
{
    // Width 200 at position 100 gives 200 with divisor 100, but 198 with 101.
    return roundCoord(length * (position / divisor));
}

FillLayout layoutFill(int width, int height, std::int32_t position, std::int32_t scrolling,
                      std::int32_t orientation)
{
    FillLayout layout;
    layout.blockWidth = scrolling == kBlocks ? kBlockWidth : 0;
    layout.gapWidth = kGapWidth;
    const int step = layout.step();
    layout.client = {kTrackLeft, 0, width, height};
    layout.fill = layout.client;
    layout.fraction = std::max(0.0, position / kFullFillAt);
    if (orientation == kHorizontal) {
        // Width 200 at position 50 in the blocks style: x rounds to 104, and dropping 101 % 8 = 5
        // leaves 99, twelve whole steps from 3.
        const int x = roundCoord((width - kTrackLeft) * layout.fraction + kTrackLeft);
        // C++ % keeps the sign of the dividend, as the grid rule asks.
        layout.fill.right = std::max(kTrackLeft, x - (x - kTrackLeft) % step);
    } else {
        layout.fraction = 1 - layout.fraction;
        // The fraction was inverted because y grows downwards. Height 100 at position 50 in the
        // blocks style gives 49; -51 % 8 is -3, so the top moves down to 52, six whole steps above
        // the bottom.
        const int y = roundCoord(height * layout.fraction);
        layout.fill.top = std::min(height, y - (y - height) % step);
    }
    return layout;
}

int raisedFillRight(int fillRight)
{
    return fillRight <= kShortFillLimit ? kShortFill : fillRight;
}

Box horizontalBand(int fillRight, int width, int height)
{
    // The 64-bit sum keeps a saturated fill end from overflowing.
    const int right = std::int64_t(fillRight) + kBandInset > width ? fillRight - kBandInset : fillRight;
    return {kBandInset, kBandEdge, right, height - kBandEdge};
}

Box verticalBand(int fillTop, int width, int height)
{
    return {kVerticalBandLeft, fillTop, width - kBandEdge, height};
}

int marqueeBlockLeft(int fillRight, int k, std::int32_t position)
{
    return roundCoord(double(fillRight) + kMarqueeSpacing * k
                      - (kFullPosition - double(position)) / kFullPosition * kMarqueeTravel);
}

int glossyBandHeight(int height)
{
    return roundCoord((height - 3) / 2.0);
}

std::string captionText(std::int32_t scrolling, std::int32_t position)
{
    if (scrolling == kMarquee)
        return "Searching..";
    return std::to_string(position) + " %";
}

bool isTwoTone(std::int32_t scrolling)
{
    return scrolling == kDark || scrolling == kGlossy;
}

Box centerCaption(int width, int height, int textWidth, int textHeight)
{
    Box box;
    box.left = roundCoord(width / 2.0 - textWidth / 2.0);
    box.top = roundCoord(height / 2.0 - textHeight / 2.0);
    box.right = box.left + textWidth;
    box.bottom = box.top + textHeight;
    return box;
}

double fillEdge(std::int32_t position, int width)
{
    return position / double(kFullPosition) * width;
}

CaptionSplit splitCaption(const Box& caption, double edge, bool twoTone)
{
    CaptionSplit split;
    // With the edge at 100, a two-tone caption from 80 to 120 gets both parts, its overlay ending
    // at 100; one from 30 to 70 gets the overlay alone.
    split.drawBase = !(twoTone && caption.right < edge);
    split.drawOverlay = twoTone && !(caption.left > edge);
    split.overlay = caption;
    if (split.drawOverlay)
        split.overlay.right = roundCoord(edge);
    return split;
}

} // namespace progressbar
