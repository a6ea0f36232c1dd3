#pragma once

#include "monitor/MonitorLook.h"

#include <functional>

namespace monitor {

// A page of the monitor's property sheet. It is handed the first selected control (nullptr
// when none is selected, or it is gone) to take its settings from and to apply its changes
// to, and tells its listener when it starts or stops holding changes.
class PagePresenter {
public:
    virtual ~PagePresenter() = default;

    // The selection was set: the page shows the control's settings.
    virtual void selectionChanged(const MonitorControl* control) = 0;
    // Writes the page's settings into the control.
    virtual void applyChanges(MonitorControl* control) = 0;
    // The page's texts, in the language in force.
    virtual void retranslate() = 0;

    bool changed() const { return m_changed; }
    void setChanged(bool changed);
    void onChangedChanged(std::function<void(bool)> listener) { m_listener = std::move(listener); }

private:
    bool m_changed = false;
    std::function<void(bool)> m_listener;
};

} // namespace monitor
