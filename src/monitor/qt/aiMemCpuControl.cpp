/*
 * Lets the property pages read and write a monitor's look through one interface, passing each
 * value to the matching aiMemCpu property.
 */
#include "aiMemCpuControl.h"

#include "aiMemCpu.h"

monitor::MonitorLook aiMemCpuControl::look() const
{
    // The values are matched by position, and four of the five are colours of one type, so a
    // swapped pair would still compile.
    return {m_control.BackColorCpuMem(), m_control.ColorGraph(), m_control.ForeColor(), m_control.ShowGraph(),
            m_control.BackColorControle()};
}

void aiMemCpuControl::write(monitor::LookProperty property, std::uint32_t value)
{
    using monitor::LookProperty;
    switch (property) {
    case LookProperty::BackColorCpuMem:
        m_control.setBackColorCpuMem(value);
        return;
    case LookProperty::ColorGraph:
        m_control.setColorGraph(value);
        return;
    case LookProperty::ForeColor:
        m_control.setForeColor(value);
        return;
    case LookProperty::ShowGraph:
        // Values travel unsigned, so 0xFFFFFFFF arrives as -1.
        m_control.setShowGraph(static_cast<std::int32_t>(value));
        return;
    case LookProperty::BackColorControle:
        m_control.setBackColorControle(value);
        return;
    }
}
