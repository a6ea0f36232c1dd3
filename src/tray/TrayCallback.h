#pragma once

#include <cstdint>
#include <functional>

namespace tray {

// The decoding of the tray icon's mouse messages: a left double-click shows the main
// window, a right-button release pops up the tray menu, everything else is ignored. The
// pop-up is modal and runs a nested event loop; messages that arrive meanwhile are dropped
// by the busy flag, not queued.
class TrayCallback {
public:
    struct Actions {
        std::function<void()> showWindow;
        std::function<void()> popUpMenu; // returns once the menu has closed
    };

    explicit TrayCallback(Actions actions);

    void decode(std::int32_t message);

    bool busy() const { return m_busy; }
    std::int32_t lastMessage() const { return m_lastMessage; }

private:
    Actions m_actions;
    bool m_busy = false;
    std::int32_t m_lastMessage = 0;
};

} // namespace tray
