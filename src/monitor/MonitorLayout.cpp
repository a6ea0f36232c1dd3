/*
 * Computes positions only, in a MonitorGeometry that the caller keeps between calls. It starts
 * from initialGeometry; layOutFrames then places the two frames and derives their insides from the
 * frame sizes. Values a call does not set carry over to the next one.
 */
#include "MonitorLayout.h"

namespace monitorLayout {

namespace {

constexpr float kFrameGap = 30;   // between the two frames shown side by side
constexpr float kInnerMargin = 60; // left of the usage box, and between usage and graph boxes
constexpr float kInnerTop = 180;   // below the frame's caption
constexpr float kVerticalMargins = 240; // the caption's room above the usage box, and below the label
constexpr float kLabelHeight = 255;

void layOutInside(FrameGeometry& f)
{
    TwipsRect& u = f.usage;
    TwipsRect& l = f.label;
    TwipsRect& g = f.graph;
    u.left = kInnerMargin;
    u.top = kInnerTop;
    // Reads the label height before it is set below, so the geometry must already hold one, as
    // initialGeometry provides. A frame 1260 high gives 1260 - 240 - 255 = 765.
    u.height = f.frame.height - kVerticalMargins - l.height;
    u.width = f.frame.width / 4;

    l.left = kInnerMargin;
    l.top = u.top + u.height;
    l.height = kLabelHeight;
    l.width = u.width;

    g.left = u.left + u.width + kInnerMargin;
    g.top = kInnerTop;
    g.height = u.height + l.height;
    // For a frame 2470 wide the graph starts at 60 + 617.5 + 60 = 737.5 and is 1612.5 wide, which
    // leaves 120 at the right.
    g.width = f.frame.width - 2 * kInnerMargin - g.left;
}

} // namespace

MonitorGeometry initialGeometry()
{
    MonitorGeometry g;
    const FrameGeometry frame{
        {0, 0, 4785, 1215}, true, {60, 180, 990, 735}, {60, 900, 990, kLabelHeight}, {1110, 180, 3615, 975}};
    g.cpu = frame;
    g.mem = frame;
    g.mem.frame.left = 4800;
    return g;
}

bool enlargeToMinimum(float& width, float& height)
{
    bool changed = false;
    if (height < kMinimumHeight) {
        height = kMinimumHeight;
        changed = true;
    }
    if (width < kMinimumWidth) {
        width = kMinimumWidth;
        changed = true;
    }
    return changed;
}

void layOutFrames(MonitorGeometry& geometry, std::int32_t showGraph)
{
    FrameGeometry& cpu = geometry.cpu;
    FrameGeometry& mem = geometry.mem;
    cpu.frame.top = mem.frame.top = 0;
    cpu.frame.height = mem.frame.height = geometry.height;

    switch (showGraph) {
    case 2:
        cpu.frame.left = 0;
        // A control 5000 wide gives two frames of 2470, the second starting at 2500.
        cpu.frame.width = geometry.width / 2 - kFrameGap;
        cpu.visible = true;
        mem.frame.width = cpu.frame.width;
        mem.frame.left = cpu.frame.width + kFrameGap;
        mem.visible = true;
        break;
    case 0:
        cpu.frame.left = 0;
        cpu.frame.width = geometry.width;
        cpu.visible = true;
        mem.visible = false;
        break;
    case 1:
        cpu.visible = false;
        mem.frame.left = 0;
        mem.frame.width = geometry.width;
        mem.visible = true;
        break;
    default:
        // Left, width and visibility stay as they were; the tops and heights are already updated.
        break;
    }

    // A hidden frame is laid out with the width it last had.
    layOutInside(cpu);
    layOutInside(mem);
}

} // namespace monitorLayout
