/*
 * Makes the four windows in a fixed order, owned by m_owned and listed as plain pointers in
 * m_windows.
 */
#include "LiveWindows.h"

#include "monitor/qt/propAiMemCpu.h"
#include "shell/qt/frmEssaiMemCpu.h"
#include "tray/qt/frmMenu.h"
#include "tweaks/qt/advance.h"

namespace formtables {

LiveWindows::LiveWindows()
{
    m_owned.push_back(std::make_unique<frmEssaiMemCpu>());
    m_owned.push_back(std::make_unique<frmMenu>(m_opener));
    m_owned.push_back(std::make_unique<advance>());
    m_owned.push_back(std::make_unique<propAiMemCpu>());
    for (const std::unique_ptr<QWidget>& window : m_owned)
        m_windows.push_back(window.get());
}

LiveWindows::~LiveWindows()
{
    // The windows go before the fakes they were made over.
    m_windows.clear();
    // Popping from the back destroys the windows in the reverse of the order they were made.
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace formtables
