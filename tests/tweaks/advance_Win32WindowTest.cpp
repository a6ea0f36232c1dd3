// The advanced window on Windows, under Wine on a display: made from its description with
// the painted controls, its load (export, then the chosen language), one window at a time,
// "&Appliquer" with its busy button and its message beside it, and the two ways of closing.
#include "forms/Form.h"
#include "lang/LanguageChange.h"
#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/Utf8Path.h"
#include "runtime/win32/WideText.h"
#include "support/TempFolder.h"
#include "tweaks/AdvancePresenter.h"
#include "tweaks/win32/AdvanceWindow.h"
#include "widgets/win32/PaintedControls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using runtime::win32::narrow;
using runtime::win32::windowText;
using tweaks::win32::AdvanceWindow;

// Drives the real window with window messages and reads the results back from its handles, while a
// fake system and a fake desktop stand in for the machine and the settings. Controls are found by
// the description attached to each child window. Sent messages take effect before the call
// returns, but posted ones, and the end of the advanced actions, reach the window only when the
// test empties its queue here. Emptying the queue does not block, so waiting for something means
// calling it repeatedly.
void pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// The child of `window` that is control `name` (index `index`) of the description.
HWND child(HWND window, const char* name, int index = -1)
{
    // The callback is a plain function pointer and its lambda can capture nothing, so the query
    // and its result travel together through the LPARAM.
    struct Search {
        const char* name;
        int index;
        HWND found;
    } search{name, index, nullptr};
    ::EnumChildWindows(
        window,
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // The property is null on a window that is no control of the description, hence the
            // check before its name is read. EnumChildWindows also visits grandchildren, so the
            // boxes inside the frame are found.
            const auto* control = static_cast<const forms::Control*>(::GetPropW(hwnd, L"Pelmar.Control"));
            if (control && std::strcmp(control->name, s->name) == 0 && control->index == s->index) {
                s->found = hwnd;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void click(HWND window, const char* name)
{
    // A failed assertion leaves only this helper; the calling test goes on.
    const HWND button = child(window, name);
    ASSERT_TRUE(button) << name;
    ::SendMessageW(button, BM_CLICK, 0, 0);
}

bool ticked(HWND window, int index)
{
    return ::SendMessageW(child(window, "PelmarCB1", index), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

class AdvanceWin32Window : public testing::Test {
protected:
    // The members are built before this body runs, so both fakes are already installed. The
    // painted classes must be registered before a window that uses them is created.
    AdvanceWin32Window()
    {
        widgets::win32::registerPaintedControls(::GetModuleHandleW(nullptr));
        std::filesystem::create_directories(folder / "Lang");
        system.options = &platform::kWindowsReclaimOptions;
    }
    // The order matters: the window goes first, then running actions are awaited, then the
    // messages they left are drained. All of it happens before the members are destroyed, so the
    // work never outlives the fake system it calls.
    ~AdvanceWin32Window() override
    {
        if (const HWND open = AdvanceWindow::current())
            ::DestroyWindow(open);
        tweaks::waitForAdvancedActions();
        pump();
        lang::resetTexts();
    }

    HWND open()
    {
        // There is no owner window; the callback only counts how often the main window would be
        // brought back.
        return AdvanceWindow::open(nullptr, [this] { ++mainShown; }, runtime::utf8Of(folder.path()));
    }

    // The message box the window shows beside it, once its thread made it; nullptr after 10 s.
    static HWND messageBox(const std::wstring& title)
    {
        // 1000 tries with 10 ms of sleep make about 10 seconds. Each try pumps first, since the
        // box appears only after this thread has handled the end of the actions.
        for (int tries = 0; tries < 1000; ++tries) {
            pump();
            // #32770 is the system's dialog class, which message boxes use; the title tells this
            // box from other dialogs.
            if (const HWND box = ::FindWindowW(L"#32770", title.c_str()))
                return box;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return nullptr;
    }

    TempFolder folder;
    platform::FakeSystem system;
    platform::FakeDesktop desktop;
    // Declared after the fakes, so the installations are undone before the fakes themselves are
    // destroyed.
    platform::ScopedSystem installedSystem{system};
    platform::ScopedDesktop installedDesktop{desktop};
    int mainShown = 0;
};

TEST_F(AdvanceWin32Window, LoadsFromItsDescriptionWithTheDesignStatesAndExportsItsTexts)
{
    const HWND window = open();
    ASSERT_TRUE(window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_TRUE(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT client{};
    ::GetClientRect(window, &client);
    const int dpi = static_cast<int>(::GetDpiForWindow(window));
    // The design size is for 96 DPI and scales with the window's: at 144 DPI, 332 becomes 498.
    EXPECT_EQ(client.right, ::MulDiv(332, dpi, 96));
    EXPECT_EQ(client.bottom, ::MulDiv(251, dpi, 96));
    for (int index = 0; index < tweaks::AdvancePresenter::kOptionCount; ++index)
        EXPECT_EQ(ticked(window, index), index == 1) << index;

    const std::string master = readBytes(folder / "Lang" / "Francais.lng");
    // The export keeps the blank in front of the caption, which the reading back below drops.
    EXPECT_NE(master.find("[advance]\r\nForm.Caption= Pelmar Free 2.7\r\n"), std::string::npos);
    // The file holds one byte per accented letter, E9 for é, not UTF-8.
    EXPECT_NE(master.find("PelmarCB1(5).Caption=&Activez l'acc\xE9s rapide au  m\xE9moire \r\n"), std::string::npos);
    // With no language chosen the texts come back from the master file without their blanks.
    EXPECT_EQ(windowText(window), "Pelmar Free 2.7");
    // Only the outer blank is lost; the double blank inside the text stays.
    EXPECT_EQ(windowText(child(window, "PelmarCB1", 5)), "&Activez l'accés rapide au  mémoire");
}

// A move to a monitor of 144 DPI: the window takes the size Windows suggests and lays its
// controls out again at the new DPI.
TEST_F(AdvanceWin32Window, AChangeOfDpiTakesTheSuggestedSizeAndLaysTheControlsOutAgain)
{
    const HWND window = open();
    ASSERT_TRUE(window);
    // The client area at 144 DPI is 498 x 377, 376.5 being rounded up. The frame is then added
    // around it and the whole moved to 100, 50, giving the rectangle Windows would suggest.
    RECT frame{0, 0, ::MulDiv(332, 144, 96), ::MulDiv(251, 144, 96)};
    ::AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(::GetWindowLongW(window, GWL_EXSTYLE)), 144);
    ::OffsetRect(&frame, 100 - frame.left, 50 - frame.top);
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&frame));

    RECT placed{};
    ::GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.right - placed.left, frame.right - frame.left);
    EXPECT_EQ(placed.bottom - placed.top, frame.bottom - frame.top);
    // PelmarCmd1 lies at 8, 208, 105 x 25 at 96 DPI.
    RECT button{};
    ::GetWindowRect(child(window, "PelmarCmd1"), &button);
    ::MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&button), 2);
    // Scaled by 144 / 96 = 1.5: 8 becomes 12 and 208 becomes 312.
    EXPECT_EQ(button.left, 12);
    EXPECT_EQ(button.top, 312);
    // MulDiv rounds halves up, so 157.5 gives 158 and the height of 37.5 gives 38.
    EXPECT_EQ(button.right - button.left, ::MulDiv(105, 144, 96));
    EXPECT_EQ(button.bottom - button.top, ::MulDiv(25, 144, 96));
}

TEST_F(AdvanceWin32Window, TheChosenLanguageTranslatesItAtLoadAndWhileOpen)
{
    // Section and key differ in case from the control's own names and the value has blanks around
    // it: the match ignores case and the blanks are dropped.
    writeBytes(folder / "Lang" / "Test.lng", "[ADVANCE]\r\npelmarcb1(5).caption=  Fast memory access \r\n");
    // Must be set before the window opens, because the language is chosen at load.
    desktop.settings["Pelmar Free/FILES/LNG"] = runtime::utf8Of(folder / "Lang" / "Test.lng");
    const HWND window = open();
    ASSERT_TRUE(window);
    EXPECT_EQ(windowText(child(window, "PelmarCB1", 5)), "Fast memory access");
    // A text the language file lacks keeps its design wording, and the title below even its
    // leading blank.
    EXPECT_EQ(windowText(child(window, "PelmarCB1", 4)), "&Optimisez la mémoire utilisée par Windows");
    EXPECT_EQ(windowText(window), " Pelmar Free 2.7");

    writeBytes(folder / "Lang" / "Other.lng", "[advance]\r\nReyCommand1.Caption=&Close\r\n");
    // No pump follows, so the open window must have changed its texts by the time announce()
    // returns.
    lang::LanguageChange::instance().announce(runtime::utf8Of(folder / "Lang" / "Other.lng"));
    EXPECT_EQ(windowText(child(window, "ReyCommand1")), "&Close");
}

TEST_F(AdvanceWin32Window, OneWindowAtATimeAndEachOpeningStartsAgainFromTheDesign)
{
    const HWND first = open();
    ASSERT_TRUE(first);
    ::SendMessageW(child(first, "PelmarCB1", 0), BM_SETCHECK, BST_CHECKED, 0);
    // Opening again returns the same handle and leaves the ticks as the user set them.
    EXPECT_EQ(open(), first);
    EXPECT_TRUE(ticked(first, 0));

    click(first, "ReyCommand1");
    // Lets the closing finish before the next opening, which must build a new window with only box
    // 1 ticked.
    pump();
    const HWND second = open();
    ASSERT_TRUE(second);
    EXPECT_FALSE(ticked(second, 0));
    EXPECT_TRUE(ticked(second, 1));
}

TEST_F(AdvanceWin32Window, FermerUnloadsTheWindowAndBringsTheMainWindowBackButTheTitleBarDoesNot)
{
    HWND window = open();
    ASSERT_TRUE(window);
    click(window, "ReyCommand1");
    EXPECT_EQ(mainShown, 1);
    // Right after the click the window need only be out of sight and no longer current; its handle
    // has to be gone once the queue is emptied.
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(AdvanceWindow::current(), nullptr);
    pump();
    EXPECT_FALSE(::IsWindow(window));

    window = open();
    ASSERT_TRUE(window);
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    // WM_CLOSE destroys the window within the call, with no pump, and the count stays at 1 from
    // the first closing.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(AdvanceWindow::current(), nullptr);
    EXPECT_EQ(mainShown, 1);
}

TEST_F(AdvanceWin32Window, AppliquerRunsTheTickedBoxesWhileItsButtonWaitsThenShowsTheMessageBesideTheWindow)
{
    const HWND window = open();
    ASSERT_TRUE(window);
    ::SendMessageW(child(window, "PelmarCB1", 4), BM_SETCHECK, BST_CHECKED, 0);
    click(window, "PelmarCmd1");
    // Checked before any pumping: the button is disabled by the click itself, which prevents a
    // second run on top of the first.
    EXPECT_FALSE(::IsWindowEnabled(child(window, "PelmarCmd1")));
    // Ends the work only; its result is handled when messageBox() pumps, which is also when the
    // button comes back.
    tweaks::waitForAdvancedActions();
    // Box 1 is still ticked from the design, so its action comes first, followed by that of box 4,
    // in one call.
    EXPECT_EQ(system.reclaimCalls(), (std::vector<std::vector<platform::ReclaimAction>>{
                                         {platform::ReclaimAction::ClearPageFileAtShutdown,
                                          platform::ReclaimAction::PurgeSystemCaches}}));

    const std::wstring title = runtime::win32::wide(lang::text(lang::Text::ReclaimTitle));
    const HWND box = messageBox(title);
    ASSERT_TRUE(box);
    EXPECT_TRUE(::IsWindowEnabled(child(window, "PelmarCmd1")));
    EXPECT_TRUE(::IsWindowEnabled(window)); // not modal
    // 0xFFFF is the identifier of the static text in a system message box.
    const HWND text = ::GetDlgItem(box, 0xFFFF);
    // One line for each ticked box, in the order of the boxes.
    EXPECT_EQ(windowText(text), "Fichier d'échange : Windows le videra à chaque arrêt\n"
                                "Cache du système et pages en attente : 0 Mo libérés");
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
}

} // namespace
