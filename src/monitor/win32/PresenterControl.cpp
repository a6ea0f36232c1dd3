/*
 * Reads and writes a monitor's look straight through its presenter. No copy is kept here, so look
 * always asks the presenter for its current values.
 */
#include "PresenterControl.h"

namespace monitor::win32 {

MonitorLook PresenterControl::look() const
{
    // The values are matched by position, so their order must stay the one MonitorLook expects.
    return {m_presenter.BackColorCpuMem(), m_presenter.ColorGraph(), m_presenter.ForeColor(), m_presenter.ShowGraph(),
            m_presenter.BackColorControle()};
}

void PresenterControl::write(LookProperty property, std::uint32_t value)
{
    switch (property) {
    case LookProperty::BackColorCpuMem:
        m_presenter.setBackColorCpuMem(value);
        return;
    case LookProperty::ColorGraph:
        m_presenter.setColorGraph(value);
        return;
    case LookProperty::ForeColor:
        m_presenter.setForeColor(value);
        return;
    case LookProperty::ShowGraph:
        m_presenter.setShowGraph(static_cast<std::int32_t>(value));
        return;
    case LookProperty::BackColorControle:
        m_presenter.setBackColorControle(value);
        return;
    }
}

} // namespace monitor::win32
