/*
 * Maps a property key to its field, so that pages can copy a look in a loop.
 */
#include "MonitorLook.h"

namespace monitor {

std::uint32_t MonitorLook::get(LookProperty property) const
{
    switch (property) {
    case LookProperty::BackColorCpuMem:
        return BackColorCpuMem;
    case LookProperty::ColorGraph:
        return ColorGraph;
    case LookProperty::ForeColor:
        return ForeColor;
    case LookProperty::ShowGraph:
        // A negative mode survives the trip: -1 leaves here as 0xFFFFFFFF, and the cast in set()
        // makes it -1 again.
        return static_cast<std::uint32_t>(ShowGraph);
    case LookProperty::BackColorControle:
        break;
    }
    // Outside the switch so that every path returns a value, even for a key that matches no case.
    return BackColorControle;
}

void MonitorLook::set(LookProperty property, std::uint32_t value)
{
    switch (property) {
    case LookProperty::BackColorCpuMem:
        BackColorCpuMem = value;
        return;
    case LookProperty::ColorGraph:
        ColorGraph = value;
        return;
    case LookProperty::ForeColor:
        ForeColor = value;
        return;
    case LookProperty::ShowGraph:
        ShowGraph = static_cast<std::int32_t>(value);
        return;
    case LookProperty::BackColorControle:
        BackColorControle = value;
        return;
    }
}

} // namespace monitor
