#pragma once

// The program's four windows, made as the program makes them (constructors only, no load),
// over a fake system and desktop: the source of the form tables and of their drift test.

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "links/Opener.h"

#include <memory>
#include <vector>

class QWidget;

namespace formtables {

class LiveWindows {
public:
    LiveWindows();
    ~LiveWindows();
    LiveWindows(const LiveWindows&) = delete;
    LiveWindows& operator=(const LiveWindows&) = delete;

    // frmEssaiMemCpu, frmMenu, advance, propAiMemCpu: the order of forms::allForms().
    const std::vector<QWidget*>& windows() const { return m_windows; }

private:
    platform::FakeSystem m_system;
    platform::ScopedSystem m_systemScope{m_system};
    platform::FakeDesktop m_desktop;
    platform::ScopedDesktop m_desktopScope{m_desktop};
    links::Opener m_opener{m_desktop};
    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::vector<QWidget*> m_windows;
};

} // namespace formtables
