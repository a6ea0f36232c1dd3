#pragma once

// What the painted controls share: an off-screen 32-bit surface the size of the control,
// the parent's background under the control, pictures blended over it, the bold font of
// captions and titles, and the control's description.

#include "forms/Form.h"
#include "runtime/PixelBuffer.h"
#include "widgets/pictures/PictureIndex.h"

#include <windows.h>

#include <string>

namespace widgets::win32 {

// A top-down 32-bit DIB section selected into a memory DC compatible with `reference`.
class Canvas {
public:
    Canvas(HDC reference, int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool isNull() const { return m_bits == nullptr; }
    HDC dc() const { return m_dc; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The parent's background under `control`: the brush the parent answers
    // WM_CTLCOLORSTATIC with (its pattern aligned by the parent), else the dialog face.
    void fillWithParentBackground(HWND control);
    // `picture` (premultiplied alpha) blended over the surface at (x, y).
    void blend(const runtime::PixelBuffer& picture, int x = 0, int y = 0);
    // The surface to `target` at (0, 0).
    void copyTo(HDC target) const;
    // Gives the bitmap up: the caller owns it (deselected) and the canvas becomes null.
    HBITMAP release();

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    std::uint32_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// The window (form) whose description holds `control`; empty for nullptr or a control of no
// described window.
std::string formOf(const forms::Control* control);

// The description a painted control was made with (CREATESTRUCTW::lpCreateParams).
const forms::Control* descriptionOf(const CREATESTRUCTW* create);

// The control's picture in `look` for its DPI, at its client size (scaled when the window
// is not the described size); null when the artwork has none. Kept for the window until its
// DPI or size changes, so that the decoded atlases can go some seconds after the last
// picture was taken (a timer of the thread's message loop drops them).
const runtime::PixelBuffer& pictureFor(HWND hwnd, const forms::Control* control, pictures::Look look);
// Forgets the pictures kept for a window that goes.
void forgetPictures(HWND hwnd);

unsigned dpiOf(HWND hwnd);
int scaled(int logical, unsigned dpi);

// The bold face of `font` (or of the default GUI font when null); the caller deletes it.
HFONT boldOf(HFONT font);

COLORREF colourRef(std::uint32_t rgb);

// Whether the window should show its mnemonic underlines and focus ring now.
bool showsAccelerators(HWND hwnd);
bool showsFocus(HWND hwnd);

} // namespace widgets::win32

namespace widgets::win32 {

// The window's text in `font` and `colour` in `area` with the DrawTextW `format`, the
// mnemonic underlines hidden unless the window shows them now.
void drawWindowText(HWND hwnd, HDC dc, HFONT font, COLORREF colour, RECT area, UINT format);

// The state a painted control keeps in its window's extra bytes.
template <typename State>
State* stateOf(HWND hwnd)
{
    return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}

// The font handling every painted control shares: WM_SETFONT keeps the font and makes its
// bold face, WM_GETFONT gives it back.
struct Fonts {
    HFONT font = nullptr;
    HFONT bold = nullptr;

    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts();
    void set(HFONT given);
    // The bold face, made from the default GUI font while no font was given.
    HFONT boldFace();
};

// The messages every painted control answers alike (font, text, enabled state, UI state,
// erasing, painting into a given DC); false when `message` is none of them.
bool commonMessage(HWND hwnd, Fonts& fonts, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                   void (*paint)(HWND, HDC));

// The window procedure of a painted control: its State (with `control` and `fonts`) made at
// WM_NCCREATE from its description and deleted at WM_NCDESTROY; `own` answers first (it
// sets `handled`), then commonMessage() with State::paint, then DefWindowProcW.
template <typename State, LRESULT (*own)(HWND, State&, UINT, WPARAM, LPARAM, bool& handled)>
LRESULT CALLBACK paintedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* made = new State;
        made->control = descriptionOf(reinterpret_cast<const CREATESTRUCTW*>(lParam));
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(made));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    State* state = stateOf<State>(hwnd);
    if (!state)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, 0, 0);
        forgetPictures(hwnd);
        delete state;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    bool handled = false;
    LRESULT result = own(hwnd, *state, message, wParam, lParam, handled);
    if (handled)
        return result;
    if (commonMessage(hwnd, state->fonts, message, wParam, lParam, result, State::paint))
        return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The control's artwork in its normal look over its parent's background.
void paintPicture(HWND hwnd, HDC target, const forms::Control* control);

} // namespace widgets::win32
