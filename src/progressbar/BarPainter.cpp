/*
 * Turns the bar's state into one finished picture on a drawing target. compose stores the size,
 * caps the position, fills the background, runs the painter that the style selects and puts the
 * caption on top. The painters take their colours from the state and share rectangles through the
 * scratch object. In the block styles LayoutFill must run first, since PaintFill, PaintGaps and
 * PaintFrame work on the boxes and widths it leaves there. Caption drawing follows the same
 * pattern: centring stores a box that the later steps split and draw into.
 */
#include "BarPainter.h"

#include "BarGeometry.h"
#include "ColorMath.h"
#include "DrawTarget.h"
#include "HatchPattern.h"
#include "Primitives.h"
#include "runtime/RunTimeError.h"

#include <array>
#include <limits>

namespace progressbar {

namespace {

constexpr int kMarqueeBlocks = 3;
constexpr int kMarqueeBlockLines = 9;   // a block of 10 lines
constexpr int kShadeLines = 6;          // each shaded edge of the tube has 7 lines
constexpr int kVerticalShadeLines = 4;  // 5 lines on each side when vertical

// One pixel of the frame's rounded corners: x is dx from the left edge, or W - dx when
// fromRight; y likewise from the top, or H - dy when fromBottom.
struct FramePixel {
    bool fromRight;
    int dx;
    bool fromBottom;
    int dy;
    Color color;
};

constexpr bool kLeft = false, kRight = true, kTop = false, kBottom = true;

// Drawn in this order, over the frame's lines.
constexpr std::array<FramePixel, 24> kFramePixels = {{
    {kLeft, 0, kTop, 0, Color(0xFFFFFF)},
    {kLeft, 0, kTop, 1, Color(0xA6ABAC)},
    {kLeft, 0, kTop, 2, Color(0x7D7E7F)},
    {kLeft, 1, kTop, 0, Color(0xA7ABAC)},
    {kLeft, 1, kTop, 1, Color(0x777777)},
    {kLeft, 2, kTop, 0, Color(0x7D7E7F)},
    {kLeft, 2, kTop, 2, Color(0xBEBEBE)},
    {kLeft, 0, kBottom, 1, Color(0xFFFFFF)},
    {kLeft, 1, kBottom, 1, Color(0xA6ABAC)},
    {kLeft, 2, kBottom, 1, Color(0x7D7E7F)},
    {kLeft, 0, kBottom, 3, Color(0x7D7E7F)},
    {kLeft, 0, kBottom, 2, Color(0xA7ABAC)},
    {kLeft, 1, kBottom, 2, Color(0x777777)},
    {kRight, 1, kTop, 0, Color(0xFFFFFF)},
    {kRight, 1, kTop, 1, Color(0xBEBEBE)},
    {kRight, 1, kTop, 2, Color(0x7D7E7F)},
    {kRight, 2, kTop, 2, Color(0xBEBEBE)},
    {kRight, 2, kTop, 1, Color(0x686868)},
    {kRight, 1, kBottom, 1, Color(0xFFFFFF)},
    {kRight, 1, kBottom, 2, Color(0xBEBEBE)},
    {kRight, 1, kBottom, 3, Color(0x7D7E7F)},
    {kRight, 2, kBottom, 2, Color(0x777777)},
    {kRight, 2, kBottom, 1, Color(0xBEBEBE)},
    {kRight, 3, kBottom, 1, Color(0x7D7E7F)},
}};

constexpr Color kFrameDark(0x686868);
constexpr Color kFrameShade(0xBEBEBE);
constexpr Color kFrameLight(0xEFEFEF);

// The range is tested before the cast, so -32768 and 32767 pass while 32768 throws instead of
// wrapping to a negative number.
std::int16_t toInt16(std::int32_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
    return std::int16_t(value);
}

} // namespace

BarPainter::BarPainter(BarState& state, DrawingScratch& scratch, DrawTarget& target)
    : m_state(state), m_scratch(scratch), m_target(target)
{
}

void BarPainter::compose(int width, int height)
{
    // The painters take the size from these members, so they must be set before the switch below.
    m_width = width;
    m_height = height;
    // The capped value is written back to the shared state, so the caller sees it too, and the
    // painters and the caption work from the same number.
    m_state.position = cappedPosition(m_state.position);
    // The scratch outlives a redraw and LayoutFill replaces this box, so it is reset to the whole
    // area here; the other styles frame it as it stands.
    m_scratch.client = {0, 0, width, height};
    FillBox(m_scratch.client, m_state.scrolling == kDark ? kBlack : kWhite, m_target);
    switch (m_state.scrolling) {
    case kFlat: PaintFlat(); break;
    case kEtched: PaintEtched(); break;
    case kShaded: PaintShaded(); break;
    case kDark: PaintDark(); break;
    case kHatched: PaintHatched(); break;
    case kPicture: PaintPicture(); break;
    case kGlossy: PaintGlossy(); break;
    default:
        // The order matters: the gaps are cut in white out of the finished fill, and the frame
        // goes last so that its lines and corners cover the ends of both.
        LayoutFill();
        PaintFill();
        if (m_state.scrolling == kBlocks)
            PaintGaps();
        PaintFrame();
        break;
    }
    DrawCaption();
}

// A larger argument gives a paler shade of the bar's colour: 0 keeps it, 255 gives white.
Color BarPainter::L(int a) const
{
    return LightenColor(m_state.color, a);
}

// A smaller argument gives a darker shade: with 200, a channel of 255 becomes 200, the rest of the
// weight going to black.
Color BarPainter::M(int w) const
{
    return MixColor(m_state.color, kBlack, w, m_target.systemColors());
}

void BarPainter::gradient(Color first, Color last, int x, int y, int x2, int y2, bool vertical)
{
    DrawGradient(first, last, x, y, x2, y2, m_target, vertical);
}

// Hands the computed layout to the later steps through the scratch. It also replaces the client
// box, whose left edge PaintFrame has to put back to 0.
void BarPainter::LayoutFill()
{
    const FillLayout layout = layoutFill(m_width, m_height, m_state.position, m_state.scrolling, m_state.orientation);
    m_scratch.blockWidth = layout.blockWidth;
    m_scratch.gapWidth = layout.gapWidth;
    m_scratch.fillFraction = layout.fraction;
    m_scratch.client = layout.client;
    m_scratch.fill = layout.fill;
}

void BarPainter::PaintFill()
{
    if (m_state.orientation == kHorizontal)
        paintHorizontalFill();
    else
        paintVerticalFill();
}

void BarPainter::paintHorizontalFill()
{
    Box& fill = m_scratch.fill;
    // fill refers to the scratch box, so the raised edge is stored there and PaintGaps later runs
    // up to it as well.
    fill.right = raisedFillRight(fill.right);
    const Box band = horizontalBand(fill.right, m_width, m_height);
    if (m_state.scrolling == kMarquee) {
        // Each block is darker than the one before: the ramps run from L(220) to L(200), L(180) to
        // L(160) and L(140) to L(120).
        for (int k = 0; k < kMarqueeBlocks; ++k)
            gradient(L(220 - 40 * k), L(200 - 40 * k), marqueeBlockLeft(fill.right, k, m_state.position), 3,
                     kMarqueeBlockLines, m_height - 2, true);
        return;
    }
    gradient(L(150), m_state.color, 4, 3, band.right, kShadeLines, false);
    FillBox(band, m_state.color, m_target);
    gradient(m_state.color, L(150), 4, m_height - 10, band.right, kShadeLines, false);
}

void BarPainter::paintVerticalFill()
{
    const int top = m_scratch.fill.top;
    const Box band = verticalBand(top, m_width, m_height);
    if (m_state.scrolling == kMarquee) {
        // The blocks start 12 lines apart and are 10 lines high, which leaves 2 lines of
        // background between them.
        for (int k = 0; k < kMarqueeBlocks; ++k)
            gradient(L(220 - 40 * k), L(200 - 40 * k), m_width - 2, top + 12 * k, 2, kMarqueeBlockLines, false);
        return;
    }
    // The same tube turned upright: at width 20 the shaded edges take columns 4 to 8 and 12 to 16.
    gradient(L(150), m_state.color, 4, top, kVerticalShadeLines, m_height, true);
    FillBox(band, m_state.color, m_target);
    gradient(m_state.color, L(150), m_width - 8, top, kVerticalShadeLines, m_height, true);
}

void BarPainter::PaintGaps()
{
    const Box& fill = m_scratch.fill;
    // The loops below advance by this sum and end only because of it, so it must be above 0.
    const int step = m_scratch.blockWidth + m_scratch.gapWidth;
    Box& gap = m_scratch.gap;
    // Starting from the client box gives the gap its extent across the bar; the loops then change
    // just the two sides along it.
    gap = m_scratch.client;
    if (m_state.orientation == kHorizontal) {
        // The first gap follows a whole block. With fill.left 3, blocks of 8 and gaps of 2, the
        // gaps cover columns 12 to 13, then 22 to 23.
        for (int i = fill.left + m_scratch.blockWidth; i <= fill.right; i += step) {
            gap.left = i + 1;
            gap.right = i + 1 + m_scratch.gapWidth;
            FillBox(gap, kWhite, m_target);
        }
    } else {
        // Here the first gap lies at the very bottom of the fill. With fill.bottom 40, blocks of 8
        // and gaps of 2, rows 38 to 39 and 28 to 29 turn white.
        for (int i = fill.bottom; i >= fill.top + m_scratch.blockWidth; i -= step) {
            gap.top = i - m_scratch.gapWidth;
            gap.bottom = gap.top + m_scratch.gapWidth;
            FillBox(gap, kWhite, m_target);
        }
    }
}

void BarPainter::PaintFrame()
{
    const int w = m_width;
    const int h = m_height;
    // Undoes the shift made by the block layout, so that the outer frame below starts at the left
    // edge of the area.
    m_scratch.client.left = 0;
    DrawLine(2, 1, w - 2, 1, m_target, kFrameShade);
    DrawLine(2, h - 2, w - 2, h - 2, m_target, kFrameLight);
    DrawLine(1, 2, 1, h - 2, m_target, kFrameShade);
    DrawLine(2, 2, 2, h - 2, m_target, kFrameLight);
    DrawLine(2, 2, w - 2, 2, m_target, kFrameLight);
    DrawLine(w - 2, 2, w - 2, h - 2, m_target, kFrameLight);
    FrameBox(m_scratch.client, kFrameDark, m_target);
    // Runs after the lines because it replaces some of their pixels. Offsets from the right and
    // bottom start at 1: with w = 100, a dx of 1 is column 99.
    for (const FramePixel& p : kFramePixels)
        m_target.setPixel(p.fromRight ? w - p.dx : p.dx, p.fromBottom ? h - p.dy : p.dy, p.color);
}

void BarPainter::PaintFlat()
{
    FrameBox(m_scratch.client, L(100), m_target);
    // Starts one pixel in and stops one row short of the bottom, which keeps the frame's left, top
    // and bottom lines visible.
    FillBox({1, 1, scaledExtent(m_width, m_state.position, 100), m_height - 1}, L(180), m_target);
}

void BarPainter::PaintEtched()
{
    m_target.drawEdge(m_scratch.client, kEdgeEtched);
    // The step count follows the position, so the ramp is squeezed into the filled part and
    // reaches L(200) at its end.
    gradient(L(140), L(200), 2, 2, scaledExtent(m_width - 4, m_state.position, 100), m_height - 3, true);
}

void BarPainter::PaintShaded()
{
    FrameBox(m_scratch.client, L(10), m_target);
    const int fillRight = scaledExtent(m_width, m_state.position, 101);
    // The track is shaded over the full width first, and the fill is then laid over its left part.
    gradient(m_state.color, L(100), 2, 2, m_width - 2, m_height - 5, false);
    gradient(L(250), m_state.color, 3, 3, fillRight, m_height - 6, false);
    DrawLine(fillRight, 2, fillRight, m_height - 2, m_target, L(25));
}

void BarPainter::PaintDark()
{
    FrameBox(m_scratch.client, M(200), m_target);
    // Darkened first, then lifted a little: a channel of 255 becomes 100 in the mix and 106 after
    // lightening.
    const Color end = LightenColor(M(100), 10);
    gradient(kBlack, end, 2, 2, scaledExtent(m_width - 5, m_state.position, 100), m_height - 2, true);
}

void BarPainter::PaintHatched()
{
    m_target.drawEdge(m_scratch.client, kEdgeBump);
    m_scratch.fill = {2, 2, scaledExtent(m_width, m_state.position, 101), m_height - 2};
    // An out-of-range brush style throws here, when the edge is already drawn but the fill and the
    // caption are not.
    const std::optional<HatchPattern> pattern = HatchPattern::standard(toInt16(m_state.brushStyle));
    m_target.setBkColor(L(140));
    // Opaque mode makes the pixels between the hatch lines take the pale background colour set
    // above.
    m_target.setBkMode(BackgroundMode::Opaque);
    if (pattern)
        m_target.fillHatch(m_scratch.fill, *pattern, m_state.color);
}

void BarPainter::PaintPicture()
{
    m_target.drawEdge(m_scratch.client, kSunkenOuter);
    // Leaves just this painter, so the caption is still drawn over the empty sunken box.
    if (m_state.image.isNull())
        return;
    const int w = scaledExtent(m_width, m_state.position, 101);
    // The tile is anchored at the target's origin, so a growing bar uncovers more of the picture
    // without moving it.
    m_target.fillPattern({2, 2, 2 + w, 2 + (m_height - 4)}, m_state.image);
}

void BarPainter::PaintGlossy()
{
    const int fillRight = scaledExtent(m_width - 4, m_state.position, 100);
    const int h = glossyBandHeight(m_height);
    gradient(kWhite, kSilver, 2, 2, m_width - 3, h, false);
    // A weight of 255 yields silver itself, so the lower half of the track is one flat colour.
    const Color silver = MixColor(kSilver, kBlack, 255, m_target.systemColors());
    gradient(silver, silver, 2, h, m_width - 3, h, false);
    gradient(L(150), M(180), 2, 2, fillRight, h, false);
    gradient(M(190), m_state.color, 2, h, fillRight, h, false);
    // No layout step ran for this style, so the client box is still the whole area set by compose.
    PaintFrame();
}

void BarPainter::DrawCaption()
{
    const bool twoTone = isTwoTone(m_state.scrolling);
    const std::string text = captionText(m_state.scrolling, m_state.position);
    if (!m_state.showText)
        return;
    const FontDescription kept = m_target.selectFont(m_state.font);
    m_target.setBkMode(BackgroundMode::Transparent);
    m_target.setTextColor(m_state.scrolling == kDark ? kSilver : kBlack);
    // Needs the caption font selected, because the text is measured in it; the box it stores is
    // what the split below works on.
    CenterCaption(text);
    const CaptionSplit split = splitCaption(m_scratch.caption, fillEdge(m_state.position, m_width), twoTone);
    if (split.drawBase)
        m_target.drawText(m_scratch.caption, text);
    // The overlay selects the font again for itself, so the previous one can be restored before it
    // runs.
    m_target.selectFont(kept);
    if (twoTone)
        DrawCaptionOverlay(text);
}

void BarPainter::CenterCaption(const std::string& text)
{
    const TextExtent extent = m_target.measureText(text);
    m_scratch.caption = centerCaption(m_width, m_height, extent.width, extent.height);
}

// Draws the same text a second time in a contrasting colour, clipped to the part of the caption
// that lies over the fill.
void BarPainter::DrawCaptionOverlay(const std::string& text)
{
    const FontDescription kept = m_target.selectFont(m_state.font);
    m_target.setBkMode(BackgroundMode::Transparent);
    const CaptionSplit split = splitCaption(m_scratch.caption, fillEdge(m_state.position, m_width), true);
    if (split.drawOverlay) {
        m_target.setTextColor(m_state.scrolling == kDark ? L(80) : kWhite);
        // Text starts at its box's top-left corner, so the two colours line up only while the
        // overlay box keeps the corner of the caption box.
        m_scratch.caption = split.overlay;
        m_target.drawText(m_scratch.caption, text);
    }
    m_target.selectFont(kept);
}

} // namespace progressbar
