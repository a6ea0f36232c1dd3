#pragma once

#include "monitor/MonitorLook.h"

class aiMemCpu;

// A monitor control as the property pages edit it: its five look properties.
class aiMemCpuControl : public monitor::MonitorControl {
public:
    explicit aiMemCpuControl(aiMemCpu& control) : m_control(control) {}

    monitor::MonitorLook look() const override;
    void write(monitor::LookProperty property, std::uint32_t value) override;

private:
    aiMemCpu& m_control;
};
