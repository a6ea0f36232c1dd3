/*
 * Forwards the translation walk's calls to the FormWindow it refers to and keeps no text itself,
 * so the window must outlive it.
 */
#include "WindowControlList.h"

#include "runtime/win32/WideText.h"

namespace forms::win32 {

std::string WindowControlList::formName() const
{
    return m_window.form().name;
}

std::string WindowControlList::formCaption() const
{
    return runtime::win32::windowText(m_window.window());
}

void WindowControlList::setFormCaption(const std::string& text)
{
    ::SetWindowTextW(m_window.window(), runtime::win32::wide(text).c_str());
}

std::size_t WindowControlList::count() const
{
    return m_window.count();
}

std::string WindowControlList::name(std::size_t control) const
{
    // Nothing checks the number on the way to the description's list: it must be below count().
    return m_window.control(control).name;
}

std::optional<int> WindowControlList::index(std::size_t control) const
{
    const int index = m_window.control(control).index;
    // A negative index marks a plain control: -1 gives the key base "Name", while 0 is a real
    // array element and gives "Name(0)".
    if (index < 0)
        return std::nullopt;
    return index;
}

std::optional<std::string> WindowControlList::caption(std::size_t control) const
{
    // nullopt has to stay distinct from an empty caption: TranslateForm skips the first but can
    // fill the second from the file.
    return m_window.caption(control);
}

void WindowControlList::setCaption(std::size_t control, const std::string& text)
{
    m_window.setCaption(control, text);
}

std::optional<std::string> WindowControlList::toolTip(std::size_t control) const
{
    return m_window.toolTip(control);
}

void WindowControlList::setToolTip(std::size_t control, const std::string& text)
{
    m_window.setToolTip(control, text);
}

} // namespace forms::win32
