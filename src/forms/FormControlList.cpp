/*
 * Serves a window description as a list whose texts can be rewritten. The constructor copies
 * captions and tool tips into vectors parallel to the description's controls; setters touch only
 * those copies, while names, indexes and the count come straight from the description.
 */
#include "FormControlList.h"

namespace forms {

namespace {

std::optional<std::string> textOf(const char* text)
{
    // nullptr means no text at all; "" is a text that happens to be empty and may still be
    // replaced.
    if (!text)
        return std::nullopt;
    return std::string(text);
}

} // namespace

// The form is held by reference and must outlive this list; its caption goes straight into a
// std::string, so it must not be null.
FormControlList::FormControlList(const Form& form) : m_form(form), m_caption(form.caption)
{
    m_captions.reserve(form.controls.size());
    m_toolTips.reserve(form.controls.size());
    for (const Control& control : form.controls) {
        m_captions.push_back(textOf(control.caption));
        m_toolTips.push_back(textOf(control.toolTip));
    }
}

std::string FormControlList::formName() const
{
    return m_form.name;
}

std::string FormControlList::formCaption() const
{
    return m_caption;
}

void FormControlList::setFormCaption(const std::string& text)
{
    m_caption = text;
}

std::size_t FormControlList::count() const
{
    return m_form.controls.size();
}

std::string FormControlList::name(std::size_t control) const
{
    return m_form.controls[control].name;
}

std::optional<int> FormControlList::index(std::size_t control) const
{
    const int index = m_form.controls[control].index;
    // A plain control's -1 becomes nullopt; element 0 of an array stays 0.
    if (index < 0)
        return std::nullopt;
    return index;
}

std::optional<std::string> FormControlList::caption(std::size_t control) const
{
    return m_captions[control];
}

// A control without a caption keeps having none, as a front-end's control of that kind would.
void FormControlList::setCaption(std::size_t control, const std::string& text)
{
    if (m_captions[control])
        m_captions[control] = text;
}

void FormControlList::setToolTip(std::size_t control, const std::string& text)
{
    if (m_toolTips[control])
        m_toolTips[control] = text;
}

std::optional<std::string> FormControlList::toolTip(std::size_t control) const
{
    return m_toolTips[control];
}

} // namespace forms
