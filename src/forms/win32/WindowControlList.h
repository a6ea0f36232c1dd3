#pragma once

// The control list of a window built from its description (FormWindow), for the
// translation walk: the description's names and indexes in its order, the live captions
// (window texts) and tool tips, and the top-level window's text as the form's caption.
// ModTrans walks it exactly as it walks the Qt window.

#include "forms/win32/FormWindow.h"
#include "lang/ControlList.h"

namespace forms::win32 {

class WindowControlList final : public lang::ControlList {
public:
    explicit WindowControlList(FormWindow& window) : m_window(window) {}

    std::string formName() const override;
    std::string formCaption() const override;
    void setFormCaption(const std::string& text) override;

    std::size_t count() const override;
    std::string name(std::size_t control) const override;
    std::optional<int> index(std::size_t control) const override;
    std::optional<std::string> caption(std::size_t control) const override;
    void setCaption(std::size_t control, const std::string& text) override;
    std::optional<std::string> toolTip(std::size_t control) const override;
    void setToolTip(std::size_t control, const std::string& text) override;

private:
    FormWindow& m_window;
};

} // namespace forms::win32
