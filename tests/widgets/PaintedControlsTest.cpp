// The painted controls as window classes, driven by messages: clicks and keys of the picture
// button, the shape and the panel's strip letting the mouse through, the panel forwarding
// its children's notifications and colouring them, pictures blended over the parent's
// background, and the icon.

#include "forms/Forms.h"
#include "widgets/pictures/Pictures.h"
#include "widgets/win32/PaintedControls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Looks up a control by exact form and control name. The result is a reference into the form
// tables, and make() passes its address on to the window. An unknown name throws, so a misspelt
// one cannot pass unnoticed.
const forms::Control& described(const char* form, const char* name)
{
    for (const forms::Form* f : forms::allForms())
        if (std::strcmp(f->name, form) == 0)
            for (const forms::Control& c : f->controls)
                if (std::strcmp(c.name, name) == 0)
                    return c;
    throw std::runtime_error(std::string("no control ") + name);
}

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because parentProc is a plain callback without access to the fixture. SetUp empties it
// before each test.
std::vector<Received> g_received;
HBRUSH g_background = nullptr;
// The three channels differ, so a mix-up of red and blue would change the colour and fail the
// pixel checks.
constexpr COLORREF kBackground = RGB(200, 30, 40);

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
        g_received.push_back({message, wParam, lParam});
        // An arbitrary result other than the usual zero, which lets the panel test prove that the
        // parent's answer travels back to the sender.
        return 7;
    case WM_CTLCOLORSTATIC:
        // The parent's background reaches a control through this brush, which is why printed
        // pixels can be compared with kBackgroundPixel.
        return reinterpret_cast<LRESULT>(g_background);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class PaintedControls : public testing::Test {
protected:
    // Runs once, before the first test. The control classes and the parent's class must be
    // registered before CreateWindowExW can use their names.
    static void SetUpTestSuite()
    {
        widgets::win32::registerPaintedControls(GetModuleHandleW(nullptr));
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = parentProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PaintedControlsTestParent";
        RegisterClassExW(&wc);
        g_background = CreateSolidBrush(kBackground);
    }

    void SetUp() override
    {
        g_received.clear();
        // A message-only window: the tests need no display.
        parent = CreateWindowExW(0, L"PaintedControlsTestParent", L"test", 0, 0, 0, 600, 400, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(parent, nullptr);
    }
    // Destroying the parent also destroys its child windows, so the tests do not destroy the
    // controls they make.
    void TearDown() override { DestroyWindow(parent); }

    // Creates a control at the place its description gives, and passes that description as the
    // creation parameter, so it has to stay alive as long as the control may use it. The menu
    // argument carries the child's id. Without a given window in, the fixture's parent is used.
    HWND make(const wchar_t* cls, const forms::Control& c, const wchar_t* caption, int id, HWND in = nullptr)
    {
        HWND hwnd = CreateWindowExW(0, cls, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, c.left, c.top, c.width,
                                    c.height, in ? in : parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                    GetModuleHandleW(nullptr), const_cast<forms::Control*>(&c));
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }

    // A click counts only if the code, the id and the sending window all fit. The id is in the low
    // word and BN_CLICKED, which is zero, in the high one, so id 42 gives a wParam of 42.
    int clicks(HWND from, int id) const
    {
        int n = 0;
        for (const Received& r : g_received)
            if (r.message == WM_COMMAND && r.wParam == MAKEWPARAM(id, BN_CLICKED)
                && r.lParam == reinterpret_cast<LPARAM>(from))
                ++n;
        return n;
    }

    HWND parent = nullptr;
};

// The control painted into a bitmap, as WM_PRINTCLIENT draws it.
std::vector<std::uint32_t> printed(HWND hwnd, int& width, int& height)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    width = client.right;
    height = client.bottom;
    BITMAPINFO info{};
    // The negative height makes the rows run from top to bottom. With 32 bits a pixel they have no
    // padding, so pixel (x, y) is at y * width + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // GDI may batch its drawing, so it must be finished before the bitmap's memory is read
    // directly.
    GdiFlush();
    const auto* words = static_cast<const std::uint32_t*>(bits);
    // Copies the pixels, since the memory behind bits goes away with the bitmap.
    std::vector<std::uint32_t> out(words, words + std::size_t(width) * std::size_t(height));
    // A bitmap cannot be deleted properly while it is selected, so the old one goes back into the
    // DC first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
    // The top byte has no meaning in a BI_RGB bitmap and GDI may leave anything there, so it is
    // cleared before comparing.
    for (std::uint32_t& w : out)
        w &= 0xFFFFFFu;
    return out;
}

// Lays one premultiplied pixel over an opaque one: the picture's channel is added as it is, and
// the one under it is scaled by the remaining opacity. The shifts divide by 255 with rounding.
// With alpha 128, keep is 127; an under value of 200 gives t = 25400, then (25400 + 99 + 128) >> 8
// = 100. A picture channel of 64 makes that 164. The result carries no alpha.
std::uint32_t over(std::uint32_t picture, std::uint32_t under)
{
    const std::uint32_t keep = 255 - (picture >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t t = (under >> shift & 0xFF) * keep;
        out |= std::min<std::uint32_t>(255, (picture >> shift & 0xFF) + ((t + (t >> 8) + 0x80) >> 8)) << shift;
    }
    return out;
}

// The same colour as kBackground in the byte order of a bitmap: red is in the high byte of the
// three here, but in the low byte of a COLORREF.
constexpr std::uint32_t kBackgroundPixel = 200u << 16 | 30u << 8 | 40u;

} // namespace

TEST_F(PaintedControls, AButtonClickedByTheMouseTellsItsParent)
{
    HWND button = make(L"ButtonPlus", described("frmEssaiMemCpu", "ReyCommand1"), L"&Appliquer", 42);
    // The counts are read right after SendMessageW and no messages are pumped, so the button has
    // to send its notification; a posted one would not have arrived yet.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks(button, 42), 0);
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks(button, 42), 1);

    // Released outside: no click.
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The move past the right edge comes while the button is held, as it would during a real drag.
    // Coming back is not tried: the release ends it.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5));
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(clicks(button, 42), 1);
    // An up without a down on it: no click either.
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks(button, 42), 1);
}

TEST_F(PaintedControls, BmClickSpaceAndEnterClickItUnlessItIsDisabled)
{
    HWND button = make(L"ButtonPlus", described("advance", "PelmarCmd1"), L"&Appliquer", 9);
    // These flags tell the dialog manager that this is a push button but not the default one,
    // which it needs for the handling of mnemonics and Enter.
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON));
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks(button, 9), 1);
    SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(clicks(button, 9), 1); // on release
    SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_EQ(clicks(button, 9), 2);
    // Enter clicks on the key press, while Space waits for the release.
    SendMessageW(button, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(clicks(button, 9), 3);

    // SendMessageW still reaches a disabled window, as the system holds back real input only. The
    // control itself must therefore ignore BM_CLICK.
    EnableWindow(button, FALSE);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks(button, 9), 3);
}

TEST_F(PaintedControls, TheDialogManagerClicksAButtonByItsMnemonicAndGivesItsEnter)
{
    HWND apply = make(L"ButtonPlus", described("advance", "PelmarCmd1"), L"&Appliquer", 9);
    HWND close = make(L"ButtonPlus", described("advance", "ReyCommand1"), L"&Fermer", 10);
    // Alt+A while the other button has the focus.
    MSG alt{close, WM_SYSCHAR, 'a', LPARAM(0x20000000), 0, {}};
    // Bit 29 of lParam, set by 0x20000000, marks the Alt key as held. The dialog manager matches
    // the letter with the ampersand in the captions, without regard to case, and clicks the other
    // button. The parent need not be a real dialog for this.
    EXPECT_TRUE(IsDialogMessageW(parent, &alt));
    EXPECT_EQ(clicks(apply, 9), 1);
    EXPECT_EQ(clicks(close, 10), 0);
    // Enter on a focused button is the button's, not the window's default one's.
    MSG enter{close, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    EXPECT_TRUE(IsDialogMessageW(parent, &enter));
    EXPECT_EQ(clicks(close, 10), 1);
}

TEST_F(PaintedControls, ControlsKeepTheFontTheyAreGiven)
{
    HWND button = make(L"ButtonPlus", described("advance", "PelmarCmd1"), L"x", 9);
    // A stock font belongs to the system, so nothing has to be deleted afterwards.
    auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), font);
}

TEST_F(PaintedControls, AShapeLetsTheMouseThroughAndIsOnlyItsOutline)
{
    const forms::Control& c = described("frmEssaiMemCpu", "Shape1");
    HWND shape = make(L"Shape", c, L"", 3);
    // HTTRANSPARENT makes the system go on looking for a window underneath, so the shape does not
    // take clicks meant for controls it surrounds. The message carries screen coordinates.
    EXPECT_EQ(SendMessageW(shape, WM_NCHITTEST, 0, MAKELPARAM(c.left + 5, c.top + 5)), LRESULT(HTTRANSPARENT));
    // GetWindowRgn copies into an existing region, so an empty one is made first. It returns ERROR
    // for a window without a region, which would mean that the shape covers its full rectangle.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(shape, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, c.width / 2, c.height / 2)); // inside: not the shape's
    EXPECT_TRUE(PtInRegion(region, c.width / 2, 0));              // its top edge
    DeleteObject(region);
}

TEST_F(PaintedControls, APanelForwardsItsChildrensNotificationsUnchanged)
{
    HWND frame = make(L"FramePlus", described("frmEssaiMemCpu", "Frame1"), L"Information :", 5);
    for (UINT message : {UINT(WM_COMMAND), UINT(WM_NOTIFY), UINT(WM_HSCROLL)}) {
        g_received.clear();
        // The parameters are made-up numbers. 0x2468 is no valid address, so the panel must hand
        // on the lParam of WM_NOTIFY without reading through it.
        EXPECT_EQ(SendMessageW(frame, message, 0x12345678, 0x2468), 7);
        ASSERT_EQ(g_received.size(), 1u);
        EXPECT_EQ(g_received[0].message, message);
        EXPECT_EQ(g_received[0].wParam, WPARAM(0x12345678));
        EXPECT_EQ(g_received[0].lParam, LPARAM(0x2468));
    }
}

TEST_F(PaintedControls, APanelsStripAboveItsCardIsNotPartOfIt)
{
    const forms::Control& c = described("frmEssaiMemCpu", "Frame1");
    HWND frame = make(L"FramePlus", c, L"Information :", 5);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(frame, region), ERROR);
    // The edge is taken from the artwork, so the test follows a changed picture. The points two
    // pixels above and below leave room for the edge itself.
    const int cardTop = widgets::pictures::frame("frmEssaiMemCpu", "Frame1")->cardTop;
    EXPECT_FALSE(PtInRegion(region, 40, cardTop - 2));
    EXPECT_TRUE(PtInRegion(region, 40, cardTop + 2));
    DeleteObject(region);
}

TEST_F(PaintedControls, APanelGivesItsChildrenTheirOwnColoursOrTheCardUnderThem)
{
    HWND frame = make(L"FramePlus", described("frmEssaiMemCpu", "Frame1"), L"Information :", 5);
    // A copy, so the shared form table stays unchanged when the colours are altered below.
    forms::Control coloured = described("frmEssaiMemCpu", "Label22"); // white text
    coloured.background = 0x808080u;                                   // on a grey it fills
    HWND label = CreateWindowExW(0, L"STATIC", L"x", WS_CHILD | WS_VISIBLE, 10, 40, 50, 16, frame, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    // The panel finds a child's description through this property. It holds a pointer and not a
    // copy, so the later changes to coloured take effect with the next message.
    SetPropW(label, L"Pelmar.Control", &coloured);
    HDC dc = GetDC(label);
    // The panel answers in two ways: the returned brush fills the background, and the text colour
    // is set directly on the DC.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(frame, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    EXPECT_NE(brush, nullptr);
    EXPECT_EQ(GetTextColor(dc), COLORREF(coloured.foreground));
    LOGBRUSH solid{};
    GetObjectW(brush, sizeof solid, &solid);
    EXPECT_EQ(solid.lbStyle, UINT(BS_SOLID));
    EXPECT_EQ(solid.lbColor, COLORREF(coloured.background));

    // With no colour of its own, the child must show the panel behind it, so the brush changes
    // from a solid one to a pattern.
    coloured.foreground = forms::kInherited;
    coloured.background = forms::kInherited;
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(frame, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    GetObjectW(brush, sizeof solid, &solid);
    EXPECT_EQ(solid.lbStyle, UINT(BS_PATTERN)); // the card's picture
    ReleaseDC(label, dc);
    // The property points to a local variable, so it is taken off before that variable goes out of
    // scope.
    RemovePropW(label, L"Pelmar.Control");
}

TEST_F(PaintedControls, PicturesAreBlendedOverTheParentsBackground)
{
    const forms::Control& c = described("frmEssaiMemCpu", "Frame1");
    HWND frame = make(L"FramePlus", c, L"", 5);
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> pixels = printed(frame, w, h);
    const runtime::PixelBuffer card = widgets::win32::picture("frmEssaiMemCpu", "Frame1", 96);
    // Guards the indexing below: the picture at 96 dpi and the control's client area must have
    // equal sizes for one point to mean the same place in both.
    ASSERT_EQ(card.width(), w);
    ASSERT_EQ(card.height(), h);
    // Takes the middle, a point by the lower left corner and the right edge, so that the blending
    // is checked near the border as well as inside the card.
    for (const POINT at : {POINT{w / 2, h / 2}, POINT{1, h - 2}, POINT{w - 1, h / 2}})
        EXPECT_EQ(pixels[std::size_t(at.y * w + at.x)], over(card.at(at.x, at.y), kBackgroundPixel))
            << at.x << "," << at.y;
    // Without this check, a fully transparent card would satisfy the comparison above.
    EXPECT_NE(pixels[std::size_t(h / 2 * w + w / 2)], kBackgroundPixel); // the card shows

    HWND shape = make(L"Shape", described("frmEssaiMemCpu", "Shape1"), L"", 3);
    const std::vector<std::uint32_t> outline = printed(shape, w, h);
    EXPECT_EQ(outline[std::size_t(h / 2 * w + w / 2)], kBackgroundPixel); // nothing drawn inside
}

TEST_F(PaintedControls, AControlOverAPictureLabelOfAPanelHasThePictureUnderIt)
{
    HWND frame = make(L"FramePlus", described("frmEssaiMemCpu", "Frame2"), L"", 5);
    const forms::Control& logo = described("frmEssaiMemCpu", "Image3");
    // The picture is made a child of the panel and not of the test's parent, so that both it and
    // the label below share the panel's coordinates.
    HWND picture = make(L"PelmarPicture", logo, L"", 6, frame);
    // Marks the window with its description, so that the panel can tell the picture from its other
    // children.
    SetPropW(picture, L"Pelmar.Control", const_cast<forms::Control*>(&logo));
    // Covers exactly the same rectangle as the picture, so each pixel of its background should
    // equal the picture's pixel at the same place.
    HWND label = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, logo.left, logo.top, logo.width,
                                 logo.height, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(frame);
    int w = 0;
    int h = 0;
    const std::vector<std::uint32_t> shown = printed(picture, w, h);

    // The label's background brush, laid over a bitmap of the label's size.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // The DC handed to the panel is the one filled next, so a brush origin the panel sets on it
    // takes part in the result.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(frame, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    GdiFlush();
    const auto* under = static_cast<const std::uint32_t*>(bits);
    int same = 0;
    // Clears the top byte as printed() does for the other side. Counting the matches gives one
    // failure with a number instead of one for each differing pixel.
    for (std::size_t i = 0; i < shown.size(); ++i)
        same += (under[i] & 0xFFFFFFu) == shown[i];
    EXPECT_EQ(same, int(shown.size()));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

TEST_F(PaintedControls, AButtonShowsTheFaceOfItsLook)
{
    using widgets::pictures::Look;
    const forms::Control& c = described("advance", "ReyCommand1");
    // The empty caption keeps text from being drawn over the sampled point.
    HWND button = make(L"ButtonPlus", c, L"", 9); // no caption over the face
    // Compares one pixel at a quarter of the width and half the height; for 113 by 25 that is (28,
    // 12). The faces of the looks must differ there for the test to tell them apart.
    auto shownIs = [&](Look look) {
        int w = 0;
        int h = 0;
        const std::vector<std::uint32_t> shown = printed(button, w, h);
        const runtime::PixelBuffer face = widgets::pictures::picture("advance", "ReyCommand1", look, 96);
        const int x = w / 4;
        const int y = h / 2;
        return shown[std::size_t(y * w + x)] == over(face.at(x, y), kBackgroundPixel);
    };
    EXPECT_TRUE(shownIs(Look::Normal));
    SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(shownIs(Look::Hover));
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(shownIs(Look::Pressed));
    // The button is still held, but outside, so the face returns to normal and not to hover.
    SendMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5)); // dragged off: not pressed
    EXPECT_TRUE(shownIs(Look::Normal));
    // Ends the mouse press before the keyboard part, so that the pressed look which follows can
    // come from Space alone.
    SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(shownIs(Look::Pressed));
    SendMessageW(button, WM_KEYUP, VK_SPACE, 0);
    EnableWindow(button, FALSE);
    EXPECT_TRUE(shownIs(Look::Disabled));
}

TEST_F(PaintedControls, ThePicturesOfTheContractAreTheArtworks)
{
    for (unsigned dpi : {96u, 144u, 192u}) {
        const runtime::PixelBuffer background = widgets::win32::picture("frmEssaiMemCpu", "Image4", dpi);
        // MulDiv rounds to the nearest whole number. At 144 dpi the width 517 becomes 775.5 and so
        // 776, and 327 becomes 490.5 and so 491; plain integer division would give one less.
        EXPECT_EQ(background.width(), MulDiv(517, int(dpi), 96));
        EXPECT_EQ(background.height(), MulDiv(327, int(dpi), 96));
        const runtime::PixelBuffer button = widgets::win32::picture("advance", "ReyCommand1", dpi);
        EXPECT_EQ(button.width(), MulDiv(113, int(dpi), 96));
        EXPECT_EQ(button.height(), MulDiv(25, int(dpi), 96));
    }
    // A control without artwork yields a null buffer and not an error, so callers can ask for any
    // control and test the result.
    EXPECT_TRUE(widgets::win32::picture("frmEssaiMemCpu", "Label22", 96).isNull());
}

TEST_F(PaintedControls, TheIconAtTheSidesWindowsAsksFor)
{
    for (int side : {16, 20, 24, 32, 48, 256}) {
        HICON icon = widgets::win32::applicationIcon(side);
        ASSERT_NE(icon, nullptr) << side;
        ICONINFO info{};
        // GetIconInfo makes new bitmaps for the colour and the mask. They belong to the caller and
        // are deleted below, apart from the icon itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, side);
        EXPECT_EQ(colour.bmHeight, side);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
    // A side of zero gives no icon, so a caller has to be ready for null.
    EXPECT_EQ(widgets::win32::applicationIcon(0), nullptr);
}
