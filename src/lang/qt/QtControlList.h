#pragma once

// The control list of a Qt window: its controls as runtime::controls walks them (widgets,
// timers, menus and menu items in document order), with the Qt rules of the language
// files: menus have no tool tip, a label shows a caption from a file as plain text, and a
// tool tip that Qt would take for markup is converted so that it shows as written. The
// walk is made when the list is made; a control deleted since (during the load step's
// yields) has neither caption nor tool tip any more.

#include "lang/ControlList.h"

#include <QList>
#include <QPointer>

class QObject;
class QWidget;

namespace lang {

class QtControlList final : public ControlList {
public:
    explicit QtControlList(QWidget* window);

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
    QPointer<QWidget> m_window;
    QList<QPointer<QObject>> m_controls;
};

} // namespace lang
