#pragma once

#include <cstdint>

namespace monitor {

// The five properties of a monitor control that its property pages edit. The display
// page carries them in this order between the selected control and its preview.
enum class LookProperty { BackColorCpuMem, ColorGraph, ForeColor, ShowGraph, BackColorControle };
inline constexpr LookProperty kCarriedProperties[] = {LookProperty::BackColorCpuMem, LookProperty::ColorGraph,
                                                      LookProperty::ForeColor, LookProperty::ShowGraph,
                                                      LookProperty::BackColorControle};

// Their values; ShowGraph is kept as its 32-bit pattern, as the pages read every property
// as a 32-bit integer.
struct MonitorLook {
    std::uint32_t BackColorCpuMem = 0;
    std::uint32_t ColorGraph = 0;
    std::uint32_t ForeColor = 0;
    std::int32_t ShowGraph = 0;
    std::uint32_t BackColorControle = 0;

    std::uint32_t get(LookProperty property) const;
    void set(LookProperty property, std::uint32_t value);
};

// A selected monitor control as the pages edit it: only through those five properties.
class MonitorControl {
public:
    virtual ~MonitorControl() = default;
    virtual MonitorLook look() const = 0;
    virtual void write(LookProperty property, std::uint32_t value) = 0;
};

} // namespace monitor
