#pragma once

#include "GdiTextRenderer.h"
#include "progressbar/BarControl.h"
#include "progressbar/RasterSurface.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

namespace progressbar::win32 {

// Registers the window class L"XP_ProgressBar" of the instance: each window of it is a
// BarWindow, made in WM_NCCREATE and deleted with the window. Registering twice is harmless.
void registerBarClass(HINSTANCE instance);

// The gradient progress bar behind an L"XP_ProgressBar" window: the properties and rules of
// BarControl (see BarControl.h), with the desktop's colour table taken when it is made.
//
// Every redraw is composed on an off-screen surface of the client area's device pixels at
// the window's DPI (GetDpiForWindow; logical pixels are 96 DPI) and shown by one
// SetDIBitsToDevice in WM_PAINT; a redraw that changes no pixel of what is on screen asks
// for no repaint. The surface is made anew for each new client size or DPI, which composes
// it; a style error there (a BrushStyle outside 16 bits) is a diagnostic and the bar shows
// what was drawn before it. Without a surface (no memory for one) the window shows white.
//
// The caption is drawn in the Font property, as the Qt bar does: the font a parent sends
// with WM_SETFONT is kept and given back by WM_GETFONT only. A disabled bar looks the same.
class BarWindow final : public BarControl {
public:
    explicit BarWindow(HWND hwnd);
    ~BarWindow() override;

    HWND hwnd() const { return m_hwnd; }

    // The caption font, in the bag's terms; the new font shows at the next redraw.
    const FontDescription& Font() const { return state().font; }
    void setFont(const FontDescription& font);

    // Composes the bar before it returns, then asks for the one copy to the screen when the
    // picture differs from what is shown; the same state over the same area is not composed
    // again. A style error ends the redraw and reaches the caller.
    void DrawProgressBar() override;

    // The composed picture: the client area's device pixels at the window's DPI (null
    // without a surface).
    const runtime::PixelBuffer& pixels() const;
    unsigned dpi() const { return m_dpi; }

    // Told the name of each property written that notifies (Max, Min, BrushStyle,
    // Orientation, Scrolling, ShowText).
    void setOnPropertyChanged(std::function<void(const std::string&)> onChanged);

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void notifyPropertyChanged(const std::string& name) override;
    void takePictureText(const std::string& text) override;
    std::string pictureText() const override;
    void diagnose(const std::string& message) const override;

    // Makes the surface for the current client size and DPI, if it has another, and
    // composes it.
    void fitSurface();
    // Composes the surface unless it shows the current state already; true when it did.
    bool compose();
    void paint();

    HWND m_hwnd;
    unsigned m_dpi = 96;
    int m_logicalWidth = 0;
    int m_logicalHeight = 0;
    GdiTextRenderer m_text;
    std::unique_ptr<RasterSurface> m_surface;
    runtime::PixelBuffer m_shown; // the picture last copied to the screen
    std::string m_pictureText;    // the bag's picture entry, kept as read and written back as it was
    HFONT m_windowFont = nullptr;
    std::function<void(const std::string&)> m_onChanged;
};

// The bar behind an L"XP_ProgressBar" window; nullptr for any other window.
BarWindow* barWindow(HWND hwnd);

} // namespace progressbar::win32
