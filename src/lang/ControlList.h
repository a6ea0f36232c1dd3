#pragma once

// A window's controls as the language files address them: the window's name (the file's
// section) and caption, then each control in the window's walk order with its name, its
// index when it is an element of a control array, and its caption and tool tip. A control
// that has no caption or no tool tip at all (a timer, a menu's tool tip) says so with
// nullopt, which is not the same as an empty text. Texts are UTF-8. Each front-end
// implements it over its own controls; ModTrans walks it.

#include <cstddef>
#include <optional>
#include <string>

namespace lang {

class ControlList {
public:
    virtual ~ControlList() = default;

    virtual std::string formName() const = 0;
    virtual std::string formCaption() const = 0;
    virtual void setFormCaption(const std::string& text) = 0;

    // The controls, numbered 0 .. count() - 1 in walk order.
    virtual std::size_t count() const = 0;
    virtual std::string name(std::size_t control) const = 0;
    virtual std::optional<int> index(std::size_t control) const = 0;
    virtual std::optional<std::string> caption(std::size_t control) const = 0;
    virtual void setCaption(std::size_t control, const std::string& text) = 0;
    virtual std::optional<std::string> toolTip(std::size_t control) const = 0;
    virtual void setToolTip(std::size_t control, const std::string& text) = 0;
};

} // namespace lang
