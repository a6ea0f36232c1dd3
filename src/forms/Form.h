#pragma once

// The description of a window: its controls as both front-ends build and walk them, in the
// translation walk's order (controls made at load — timers, control arrays, menu items —
// included, where the walk meets them).

#include <cstddef>
#include <cstdint>
#include <span>

namespace forms {

// 0x00BBGGRR; kInherited: the colour the control takes from its parent.
inline constexpr std::uint32_t kInherited = 0xFFFFFFFFu;

struct Font {
    const char* family = nullptr; // nullptr: the parent's font (the rest is then unused)
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Control {
    const char* kind;   // the control's class: "QLabel", "QCheckBox", "ButtonPlus", "QTimer", "QAction", ...
    const char* name;
    int index;          // element of a control array; -1 for a plain control
    const char* parent; // the name of the control it stands in, or the form's
    int left, top, width, height; // logical pixels in the parent; 0 for what has no place of its own
    const char* caption; // UTF-8; nullptr: the control has no caption at all
    const char* toolTip; // UTF-8; nullptr: the control has no tool tip at all
    bool visible;
    bool enabled;
    Font font;
    std::uint32_t foreground;
    std::uint32_t background;
    const char* cursor; // a Qt::CursorShape name ("PointingHandCursor"); "" for the parent's
};

struct Form {
    const char* name;
    const char* caption;
    int width, height;
    std::span<const Control> controls;
};

} // namespace forms
