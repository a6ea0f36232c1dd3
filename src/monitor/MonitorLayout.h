#pragma once

#include <cstdint>

// Placement of the monitor control's frames and their insides, in twips, computed in
// single precision as the control's layout is defined (so halves of a twip occur).
namespace monitorLayout {

inline constexpr float kMinimumWidth = 5000;
inline constexpr float kMinimumHeight = 1260;

struct TwipsRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// One titled frame and its usage box, percentage label and graph box (positions relative
// to the frame).
struct FrameGeometry {
    TwipsRect frame;
    bool visible = true;
    TwipsRect usage;
    TwipsRect label;
    TwipsRect graph;
};

struct MonitorGeometry {
    float width = 0; // the control
    float height = 0;
    FrameGeometry cpu;
    FrameGeometry mem;
};

// The children as the control creates them, before any layout.
MonitorGeometry initialGeometry();

// Raises a size below the minimum to it; true when it changed.
bool enlargeToMinimum(float& width, float& height);

// Places both frames by `showGraph` (0 processor only, 1 memory only, 2 both; any other
// value leaves the frames where they are) from the control's width and height, then the
// insides of each frame, shown or not.
void layOutFrames(MonitorGeometry& geometry, std::int32_t showGraph);

} // namespace monitorLayout
