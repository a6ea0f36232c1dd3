#pragma once

#include "monitor/MonitorLook.h"
#include "monitor/MonitorPresenter.h"

namespace monitor::win32 {

// A monitor control as the property pages edit it, through its presenter: the five look
// properties, each write with its notice.
class PresenterControl final : public MonitorControl {
public:
    explicit PresenterControl(MonitorPresenter& presenter) : m_presenter(presenter) {}

    MonitorLook look() const override;
    void write(LookProperty property, std::uint32_t value) override;

private:
    MonitorPresenter& m_presenter;
};

} // namespace monitor::win32
