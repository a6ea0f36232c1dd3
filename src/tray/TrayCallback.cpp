/*
 * Turns a mouse message number into at most one action, run inside decode itself, so a message
 * decoded during that action finds m_busy set and returns.
 */
#include "TrayCallback.h"

#include "MouseMessages.h"

#include <utility>

namespace tray {

namespace {

// Clears the busy flag however the action ends.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

} // namespace

TrayCallback::TrayCallback(Actions actions) : m_actions(std::move(actions)) {}

void TrayCallback::decode(std::int32_t message)
{
    // Stored before the busy check, so lastMessage also tells of messages that were dropped.
    m_lastMessage = message;
    if (m_busy)
        return;
    const BusyScope scope(m_busy);
    if (message == kLeftDoubleClick) {
        if (m_actions.showWindow)
            m_actions.showWindow();
    } else if (message == kRightButtonUp) {
        if (m_actions.popUpMenu)
            m_actions.popUpMenu();
    }
}

} // namespace tray
