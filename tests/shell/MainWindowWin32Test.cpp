// The Win32 main window over its presenter, with a fake platform: what a click, a slider
// move and the quit button do to the live windows, its region, and a second start.

#include "forms/win32/FormWindow.h"
#include "lang/LanguageChange.h"
#include "lang/RunTimeTexts.h"
#include "platform/ScopedInstance.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/win32/WideText.h"
#include "shell/win32/MainWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

using runtime::win32::windowText;

// Every control of the window that carries its description, by name.
std::map<std::string, HWND> controlsOf(HWND window)
{
    std::map<std::string, HWND> found;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM into) {
            if (const forms::Control* control = forms::win32::describedControl(child))
                (*reinterpret_cast<std::map<std::string, HWND>*>(into))[control->name] = child;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the window's own loop would do with what is queued.
void pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Shown, as far as the control itself goes: the window is not on screen in these tests.
bool shown(HWND control)
{
    return (::GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

void click(HWND control)
{
    ::SendMessageW(::GetParent(control), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), BN_CLICKED),
                   reinterpret_cast<LPARAM>(control));
}

class MainWindowWin32 : public testing::Test {
protected:
    platform::FakeDesktop desktop;
    platform::FakeSystem system;
    platform::ScopedDesktop installedDesktop{desktop};
    platform::ScopedSystem installedSystem{system};

    ~MainWindowWin32() override { lang::resetTexts(); }

    std::unique_ptr<shell::win32::MainWindow> loaded()
    {
        auto window = std::make_unique<shell::win32::MainWindow>(::GetModuleHandleW(nullptr));
        EXPECT_TRUE(window->load());
        controls = controlsOf(window->hwnd());
        return window;
    }

    std::map<std::string, HWND> controls;
};

} // namespace

TEST_F(MainWindowWin32, IsFoundFromItsHandleWithTheFormsTitle)
{
    const auto window = loaded();
    EXPECT_EQ(shell::win32::mainWindow(window->hwnd()), window.get());
    EXPECT_EQ(shell::win32::mainWindow(controls["Frame1"]), nullptr);
    EXPECT_EQ(windowText(window->hwnd()), "Pelmar Free");
}

TEST_F(MainWindowWin32, EachNavigationButtonShowsItsPanelAlone)
{
    const auto window = loaded();
    const std::pair<const char*, const char*> rows[] = {
        {"ButtonPlus5", "Frame2"}, {"ButtonPlus4", "Frame3"}, {"ButtonPlus3", "Frame4"},
        {"ButtonPlus2", "Frame5"}, {"ButtonPlus6", "Frame1"},
    };
    for (const auto& [button, panel] : rows) {
        SCOPED_TRACE(button);
        click(controls[button]);
        for (const char* frame : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
            EXPECT_EQ(shown(controls[frame]), std::string(frame) == panel) << frame;
    }
}

TEST_F(MainWindowWin32, LoadCutsTheCornersAndFillsTheSystemLines)
{
    const auto window = loaded();
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(window->hwnd(), region), ERROR);
    EXPECT_FALSE(::PtInRegion(region, 0, 0));
    EXPECT_FALSE(::PtInRegion(region, 515, 327));
    EXPECT_TRUE(::PtInRegion(region, 258, 164));
    EXPECT_TRUE(::PtInRegion(region, 10, 0));
    ::DeleteObject(region);
    EXPECT_EQ(windowText(controls["Label11"]), "Nom Machine : TESTHOST");
    EXPECT_EQ(windowText(controls["Text3"]), " 45");
    EXPECT_EQ(::SendMessageW(controls["Rey3"], BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(controls["PelmarCB7"], BM_GETCHECK, 0, 0), BST_CHECKED); // ticked at design
    EXPECT_FALSE(shown(controls["Bar"]));
}

TEST_F(MainWindowWin32, MovingTheSliderWritesItsPercentage)
{
    const auto window = loaded();
    ::SendMessageW(controls["Slider1"], TBM_SETPOS, TRUE, 40);
    ::SendMessageW(controls["FramePlus9"], WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 40),
                   reinterpret_cast<LPARAM>(controls["Slider1"]));
    EXPECT_EQ(windowText(controls["Label17"]), "40 %");
}

TEST_F(MainWindowWin32, QuitClosesTheWindowAndEndsTheLoop)
{
    const auto window = loaded();
    click(controls["ReyCommand1"]);
    pump();
    EXPECT_FALSE(::IsWindow(window->hwnd()));
}

TEST_F(MainWindowWin32, ASecondStartEndsAtLoad)
{
    desktop.instanceLockFree = false;
    shell::win32::MainWindow window(::GetModuleHandleW(nullptr));
    EXPECT_FALSE(window.load());
}

TEST_F(MainWindowWin32, AChangeOfDpiPlacesTheControlsAndCutsTheCornersAnew)
{
    const auto window = loaded();
    RECT suggested{0, 0, 774, 492};
    ::SendMessageW(window->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT frame{};
    ::GetWindowRect(controls["Frame1"], &frame);
    ::MapWindowPoints(HWND_DESKTOP, window->hwnd(), reinterpret_cast<POINT*>(&frame), 2);
    EXPECT_EQ(frame.left, 12);
    EXPECT_EQ(frame.top, 108);
    EXPECT_EQ(frame.right, 753);
    EXPECT_EQ(frame.bottom, 468);
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(window->hwnd(), region), ERROR);
    EXPECT_TRUE(::PtInRegion(region, 700, 400));
    EXPECT_FALSE(::PtInRegion(region, 773, 491));
    ::DeleteObject(region);
}

// The language choice announces the file; the window takes its captions from it.
TEST_F(MainWindowWin32, FollowsAChangeOfLanguage)
{
    const auto window = loaded();
    lang::LanguageChange::instance().announce(std::string(PELMAR_SOURCE_DIR) + "/Lang/English.lng");
    EXPECT_EQ(windowText(controls["ButtonPlus6"]), "&Home");
    EXPECT_EQ(windowText(controls["Frame1"]), "Information:");
    EXPECT_EQ(windowText(controls["Label11"]).rfind("Nom Machine", 0), std::string::npos);
}

// The name the system's accessibility (oleacc, loaded when asked as assistive technology
// loads it) gives a control; nullopt where the system has no oleacc.
std::optional<std::string> accessibleName(HWND control)
{
    static const HMODULE oleacc = ::LoadLibraryW(L"oleacc.dll");
    static const HMODULE oleaut = ::LoadLibraryW(L"oleaut32.dll");
    using FromWindow = HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**);
    using FreeText = void(WINAPI*)(BSTR);
    const auto fromWindow = oleacc ? reinterpret_cast<FromWindow>(::GetProcAddress(oleacc, "AccessibleObjectFromWindow")) : nullptr;
    const auto freeText = oleaut ? reinterpret_cast<FreeText>(::GetProcAddress(oleaut, "SysFreeString")) : nullptr;
    if (!fromWindow || !freeText)
        return std::nullopt;
    // IID_IAccessible
    static constexpr GUID kAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    IAccessible* accessible = nullptr;
    if (FAILED(fromWindow(control, static_cast<DWORD>(OBJID_CLIENT), kAccessible, reinterpret_cast<void**>(&accessible))))
        return "(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string result = "(no name)";
    if (accessible->get_accName(self, &name) == S_OK && name)
        result = runtime::win32::narrow(name);
    freeText(name);
    accessible->Release();
    return result;
}

// The text of the static text just above a control in its parent's stacking, shown or not:
// the name Windows' accessibility gives a control without a text of its own.
std::string labelAbove(HWND control)
{
    const HWND above = ::GetWindow(control, GW_HWNDPREV);
    wchar_t className[16] = {};
    if (!above || !::GetClassNameW(above, className, 16) || _wcsicmp(className, L"Static") != 0)
        return "(no static text above)";
    return windowText(above);
}

// As the Qt window names them: after the panel's title or the box that labels them, spoken
// (no colon), in the language in force. Wine's oleacc applies the rule to edit boxes only.
TEST_F(MainWindowWin32, TheSliderTheMinutesAndTheLanguageListAreNamedAfterTheirLabels)
{
    const auto window = loaded();
    const std::pair<const char*, const char*> french[] = {
        {"Slider1", "Mémoire à libérer"}, {"Text3", "Optimisez chaque"}, {"File1", "Les Langues"}};
    for (const auto& [control, name] : french)
        EXPECT_EQ(labelAbove(controls[control]), name) << control;
    lang::LanguageChange::instance().announce(std::string(PELMAR_SOURCE_DIR) + "/Lang/English.lng");
    const std::pair<const char*, const char*> english[] = {
        {"Slider1", "Memory to free"}, {"Text3", "Optimise every"}, {"File1", "Languages"}};
    for (const auto& [control, name] : english)
        EXPECT_EQ(labelAbove(controls[control]), name) << control;
    // The names are no text on the window: what holds them is hidden.
    EXPECT_FALSE(::IsWindowVisible(::GetWindow(controls["Slider1"], GW_HWNDPREV)));
    if (const auto name = accessibleName(controls["Text3"]))
        EXPECT_EQ(*name, "Optimise every");
}

// The message's box, of the program's title, once it shows; nullptr after `seconds`.
static HWND messageBoxShown(int seconds)
{
    for (int i = 0; i < seconds * 20; ++i) {
        if (const HWND box = ::FindWindowW(L"#32770", L"Pelmar Free"))
            return box;
        ::Sleep(50);
    }
    return nullptr;
}

// Nothing opens the home page: the message says so without stopping the window, whose
// timers and clicks go on while it is open.
TEST_F(MainWindowWin32, SaysWhatNothingOpensWithoutStoppingTheWindow)
{
    desktop.opens = false;
    const auto window = loaded();
    click(controls["Label15"]);
    const HWND box = messageBoxShown(5);
    ASSERT_NE(box, nullptr);
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, 0xFFFF, text, 512);
    EXPECT_NE(runtime::win32::narrow(text).find("https://www.pelmarfree.example/"), std::string::npos);
    EXPECT_TRUE(::IsWindowEnabled(window->hwnd()));
    click(controls["ButtonPlus5"]);
    EXPECT_TRUE(shown(controls["Frame2"]));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 100 && ::IsWindow(box); ++i)
        ::Sleep(20);
    EXPECT_FALSE(::IsWindow(box));
}

TEST_F(MainWindowWin32, TheMinutesBoxTakesOnlyWhatCanMakeANumberOfMinutes)
{
    const auto window = loaded();
    const HWND text3 = controls["Text3"];
    const std::pair<const wchar_t*, const char*> typed[] = {
        {L" 45", " 45"},  {L" 4a5", " 45"}, {L"", ""},         {L"12", "12"},
        {L"-3", "12"},    {L"1440", "1440"}, {L"99999", "1440"}, {L"1 2", "1440"},
    };
    for (const auto& [text, kept] : typed) {
        SCOPED_TRACE(kept);
        ::SetWindowTextW(text3, text); // as a key or a paste changes it: the box tells its parent
        EXPECT_EQ(windowText(text3), kept);
    }
}

TEST_F(MainWindowWin32, TickingOptimiseEveryWithNoMethodChoosesAutomatic)
{
    const auto window = loaded();
    ::SendMessageW(controls["Option1"], BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageW(controls["Option2"], BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessageW(controls["Check1"], BM_SETCHECK, BST_CHECKED, 0);
    click(controls["Check1"]);
    EXPECT_EQ(::SendMessageW(controls["Option1"], BM_GETCHECK, 0, 0), BST_CHECKED); // "&Automatique"
    EXPECT_EQ(::SendMessageW(controls["Option2"], BM_GETCHECK, 0, 0), BST_UNCHECKED);
}
