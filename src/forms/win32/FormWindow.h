#pragma once

// A described window (forms/Form.h) made of Win32 child windows: every control that has a
// window is made with CreateWindowExW under the window of its parent control, with its
// description as creation parameter and as the window property "Pelmar.Control", a control
// id, its font and its tool tip, at the DPI of the top-level window. Timers, menus and
// menu items have no window; their texts are kept here. Painted kinds are made by their
// class name and paint themselves.

#include "forms/Form.h"

#include "runtime/win32/Windows.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms::win32 {

inline constexpr wchar_t kControlProperty[] = L"Pelmar.Control";

// The description of a control made from one; nullptr for any other window.
const Control* describedControl(HWND hwnd);

// Whether a kind has a window of its own.
bool hasWindow(const Control& control);

// The colours a standard control has of its own, from its description: nullopt where it
// takes its parent's (the descriptions give a background only where the Qt window fills it).
std::optional<COLORREF> ownTextColor(const Control& control);
std::optional<COLORREF> ownBackgroundColor(const Control& control);

class FormWindow {
public:
    static constexpr int kFirstId = 1000; // the id of the first control; the others follow in walk order

    // Whether the artwork has a picture for a label: it is then a L"PelmarPicture".
    using PictureTest = std::function<bool(const Control&)>;

    // Makes the controls in `window`, a top-level window whose client area the caller sized.
    FormWindow(const Form& form, HWND window, HINSTANCE instance, PictureTest isPicture = {});
    ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    const Form& form() const { return m_form; }
    HWND window() const { return m_window; }
    unsigned dpi() const { return m_dpi; }

    // The controls in walk order.
    std::size_t count() const { return m_controls.size(); }
    const Control& control(std::size_t i) const { return m_form.controls[i]; }
    HWND hwnd(std::size_t i) const { return m_controls[i].hwnd; }
    int id(std::size_t i) const { return kFirstId + static_cast<int>(i); }
    std::optional<std::size_t> find(std::string_view name, int index = -1) const;
    HWND hwnd(std::string_view name, int index = -1) const;
    std::optional<std::size_t> indexOfId(int id) const;
    std::optional<std::size_t> indexOf(HWND hwnd) const;

    // The caption of a control: its window text, or the one kept for a control without a
    // window; nullopt for a kind without a caption.
    std::optional<std::string> caption(std::size_t i) const;
    void setCaption(std::size_t i, const std::string& text);
    // A control's tool tip, shown by the window's tool tip control; nullopt for a kind without one.
    std::optional<std::string> toolTip(std::size_t i) const;
    void setToolTip(std::size_t i, const std::string& text);

    // The font a control shows (its own, or its parent's), at the current DPI.
    HFONT font(std::size_t i) const;
    // The colours of a standard control from its description; nullopt where it takes its parent's.
    std::optional<COLORREF> textColor(std::size_t i) const;
    std::optional<COLORREF> backgroundColor(std::size_t i) const;

    // Every control placed, and its font made, again at `dpi` (the new DPI of WM_DPICHANGED).
    void layout(unsigned dpi);

    // The keys that move the focus, in walk order as in the Qt window (the system's dialog
    // keys follow the stacking, which is Qt's, later siblings above earlier ones): Tab and
    // Shift+Tab to the next and previous tab stop (a run of option buttons is one, at its
    // ticked button), the arrows between the option buttons of a run, ticking the one
    // reached. Whether the message was such a key of this window, and taken.
    bool navigationKey(const MSG& message);

private:
    struct Made {
        HWND hwnd = nullptr;
        std::size_t font = 0; // into m_fonts
        std::optional<std::string> text;    // kept for a control without a window
        std::optional<std::string> toolTip; // nullopt: a kind without one
        bool tipAdded = false;
    };

    void make(std::size_t i, HINSTANCE instance, const PictureTest& isPicture);
    void makeFonts();
    void stackDecorations(const PictureTest& isPicture);
    void closeOptionGroups();
    void showToolTip(std::size_t i);
    bool reachable(std::size_t i) const;
    bool isTabStop(std::size_t i) const;
    bool isOption(std::size_t i) const;
    std::size_t runStart(std::size_t i) const;
    std::optional<std::size_t> focused() const;
    void focus(std::size_t i) const;
    RECT rectangle(const Control& control) const;

    const Form& m_form;
    HWND m_window;
    unsigned m_dpi;
    HWND m_tips = nullptr;
    std::vector<Made> m_controls;
    std::vector<Font> m_fontDescriptions; // [0] the form's own
    std::vector<HFONT> m_fonts;
};

} // namespace forms::win32
