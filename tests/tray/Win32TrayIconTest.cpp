// The Win32 tray icon: its record in the shell, the main window hidden and shown, the
// icon's callback messages decoded, the menu's commands, balloons, the taskbar started
// again, and the icon gone with the tray icon.
#include "Win32TrayFixture.h"

#include "lang/RunTimeTexts.h"
#include "links/Links.h"
#include "tray/win32/NotifyIconW.h"

#include <string>

namespace {

using tray::win32::TrayIcon;

} // namespace

// The operations are compared as a whole list, so a second NIM_ADD from the repeated call fails
// the test just as a missing one would.
TEST_F(Win32TrayTest, HidingToTheTrayTwiceAddsOneIconWithTheRecordAndHidesTheWindow)
{
    icon->hideToTray();
    icon->hideToTray();

    // ASSERT rather than EXPECT, because shellCalls[0] is read next and must exist.
    ASSERT_EQ(operations(), std::vector<DWORD>{NIM_ADD});
    const NOTIFYICONDATAW& data = shellCalls[0].data;
    EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(data.hWnd, icon->window());
    EXPECT_EQ(data.uID, 1u);
    // The shell reads only the fields whose flag is set: without NIF_TIP the text in szTip would
    // be ignored, without NIF_MESSAGE no click would come back.
    EXPECT_EQ(data.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(data.uCallbackMessage, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(data.hIcon, iconHandle);
    EXPECT_EQ(std::wstring(data.szTip), L"Pelmar Free");
    EXPECT_TRUE(icon->hasIcon());
    EXPECT_FALSE(IsWindowVisible(mainWindow));
}

// At a change of DPI the main window makes its icon anew: the one shown is replaced, and
// the next add shows the new one too.
TEST_F(Win32TrayTest, AnIconMadeForANewDpiReplacesTheOneShownAndIsTheOneAddedLater)
{
    // Icons loaded with a null instance are shared ones of the system, so the test never destroys
    // them. Two different ones let each record tell which icon it carried.
    const HICON second = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_WARNING));
    const HICON third = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
    icon->setIcon(second);
    EXPECT_TRUE(operations().empty()); // no icon shown yet
    icon->hideToTray();
    icon->setIcon(third);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // a list of one element needs none.
    ASSERT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));
    EXPECT_EQ(shellCalls[0].data.hIcon, second);
    const NOTIFYICONDATAW& change = shellCalls[1].data;
    EXPECT_EQ(change.hWnd, icon->window());
    EXPECT_EQ(change.uID, 1u);
    // With NIF_ICON alone the shell keeps the tip and the callback message it already holds.
    EXPECT_EQ(change.uFlags, UINT(NIF_ICON));
    EXPECT_EQ(change.hIcon, third);
    icon->removeIcon();
    // The first hide took the window off the screen; it is shown again so that the second hide
    // starts from a visible window.
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    icon->hideToTray();
    ASSERT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_DELETE, NIM_ADD}));
    // Index 3 is the second add, after add, modify and delete. It must carry the third icon, which
    // was set while the first record was shown.
    EXPECT_EQ(shellCalls[3].data.hIcon, third);
}

// Two ways to the same end: without a notification area the shell is not even asked, and with one
// a single NIM_ADD is tried and refused. A window hidden with no icon would leave the user nothing
// to click, so it has to stay on the taskbar.
TEST_F(Win32TrayTest, WhereNoIconCanBeHadTheWindowIsMinimisedInstead)
{
    struct Case {
        const char* what;
        bool area;
        std::vector<DWORD> operations;
    };
    const Case cases[] = {
        {"no notification area", false, {}},
        {"the shell refuses the icon", true, {NIM_ADD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the window minimised; restoring it makes the IsIconic check below
        // this case's own result.
        ShowWindow(mainWindow, SW_RESTORE);
        shellCalls.clear();
        area = c.area;
        shellAccepts = false;
        icon->hideToTray();
        EXPECT_EQ(operations(), c.operations);
        EXPECT_FALSE(icon->hasIcon());
        // A minimised window still counts as visible for IsWindowVisible, so both checks hold
        // together; a hidden window would fail this one.
        EXPECT_TRUE(IsWindowVisible(mainWindow));
        EXPECT_TRUE(IsIconic(mainWindow));
    }
}

TEST_F(Win32TrayTest, OnlyADoubleClickAndARightClickOnOurIconAct)
{
    struct Case {
        const char* what;
        UINT message;
        UINT id;
        bool shown;
        int popUps;
    };
    // The rows with id 2 repeat the two messages that act. A handler that looked at the message
    // and not at the id would show the window or count a pop-up there.
    const Case cases[] = {
        {"double click", WM_LBUTTONDBLCLK, 1, true, 0},
        {"right button up", WM_RBUTTONUP, 1, false, 1},
        {"mouse move", WM_MOUSEMOVE, 1, false, 0},
        {"single click", WM_LBUTTONUP, 1, false, 0},
        {"middle click", WM_MBUTTONUP, 1, false, 0},
        {"another icon's double click", WM_LBUTTONDBLCLK, 2, false, 0},
        {"another icon's right click", WM_RBUTTONUP, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        icon->hideToTray();
        popUps = 0;
        mouse(c.message, c.id);
        // IsWindowVisible gives a BOOL, an int that is nonzero for true; the cast makes it
        // comparable with the table's bool.
        EXPECT_EQ(bool(IsWindowVisible(mainWindow)), c.shown);
        EXPECT_EQ(popUps, c.popUps);
        ShowWindow(mainWindow, SW_HIDE);
    }
}

TEST_F(Win32TrayTest, ARightClickWhileTheMenuIsOpenOpensNoSecondOne)
{
    icon->hideToTray();
    // These messages arrive while the first right click is still being handled. The nested right
    // click must not raise popUps to 2, and the nested double click must not show the window.
    whileOpen = [this](HMENU) {
        mouse(WM_RBUTTONUP);
        mouse(WM_LBUTTONDBLCLK);
        // Zero means closed without a choice, as TrackPopupMenu answers when it returns the
        // command, so only the nested messages could have shown the window.
        return 0u;
    };
    mouse(WM_RBUTTONUP);
    EXPECT_EQ(popUps, 1);
    EXPECT_FALSE(IsWindowVisible(mainWindow));
    // The refusal must end with the pop-up: a right click after it has closed opens the menu
    // again.
    mouse(WM_RBUTTONUP);
    EXPECT_EQ(popUps, 2);
}

TEST_F(Win32TrayTest, EachCommandOfTheMenuDoesWhatItsItemSays)
{
    struct Case {
        const char* what;
        std::wstring caption; // empty: the menu dismissed
        bool shown;
        std::vector<std::string> opened;
    };
    // The expected mail link is built from the text table, as its subject is a translated text.
    // The statistics row picks a real command that neither shows the window nor opens an address.
    const Case cases[] = {
        {"retour", L"&Pelmar Free", true, {}},
        {"update", L"&Update", false, {links::kDownloadPage}},
        {"contact", L"&Contactez Moi", false, {links::mailLink(lang::text(lang::Text::TrayMailSubject))}},
        {"pelmar", L"&Pelmar Web Site", false, {links::kHomePage}},
        {"a statistics entry", L"Ram Libre", false, {}},
        {"dismissed", L"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        icon->hideToTray();
        opened.clear();
        UINT command = 0;
        whileOpen = [&](HMENU menu) {
            command = c.caption.empty() ? 0 : commandWithCaption(menu, c.caption);
            return command;
        };
        mouse(WM_RBUTTONUP);
        // Zero is allowed for the dismissed row alone. A caption whose lookup gave 0 fails here
        // instead of passing as a choice that did nothing.
        EXPECT_EQ(c.caption.empty(), command == 0);
        EXPECT_EQ(bool(IsWindowVisible(mainWindow)), c.shown);
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(icon->hasIcon());
        ShowWindow(mainWindow, SW_HIDE);
    }
    // Checked after the loop, so it covers every row: none of them may end the program.
    EXPECT_EQ(quits, 0);
}

TEST_F(Win32TrayTest, QuiterDeletesTheIconThenEndsTheProgramFromTheMessageLoop)
{
    icon->hideToTray();
    whileOpen = [](HMENU menu) { return commandWithCaption(menu, L"Quiter"); };
    mouse(WM_RBUTTONUP);

    EXPECT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    EXPECT_EQ(shellCalls[1].data.hWnd, icon->window());
    EXPECT_EQ(shellCalls[1].data.uID, 1u);
    EXPECT_FALSE(icon->hasIcon());
    // Zero before pump() and one after: the quit waits for the message loop, so the handler of the
    // right click has returned before the program's end begins.
    EXPECT_EQ(quits, 0);
    pump();
    EXPECT_EQ(quits, 1);
}

TEST_F(Win32TrayTest, ABalloonNeedsTheIcon)
{
    // With no icon in the shell there is nothing to hang a balloon on: the call answers false and
    // the shell is not asked.
    EXPECT_FALSE(icon->showMessage("Mémoire libérée"));
    EXPECT_TRUE(shellCalls.empty());

    icon->hideToTray();
    EXPECT_TRUE(icon->showMessage("Mémoire libérée"));
    ASSERT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_MODIFY}));
    const NOTIFYICONDATAW& data = shellCalls[1].data;
    EXPECT_EQ(data.hWnd, icon->window());
    EXPECT_EQ(data.uID, 1u);
    // NIF_INFO alone, so the icon, the tip and the callback message already in the shell stay as
    // they are.
    EXPECT_EQ(data.uFlags, UINT(NIF_INFO));
    EXPECT_EQ(data.dwInfoFlags, DWORD(NIIF_INFO));
    EXPECT_EQ(std::wstring(data.szInfoTitle), L"Pelmar Free");
    // The accented letter, two bytes in UTF-8, must arrive as the single UTF-16 unit 00E9. The
    // escapes keep the expected text independent of the encoding the compiler assumes for this
    // source.
    EXPECT_EQ(std::wstring(data.szInfo), L"M\u00e9moire lib\u00e9r\u00e9e");
}

TEST_F(Win32TrayTest, TheIconGoesBackIntoATaskbarThatStartedAgain)
{
    // Registering the same string gives the same number throughout the session, so this is the
    // very message a new taskbar broadcasts.
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    SendMessageW(icon->window(), taskbarCreated, 0, 0);
    EXPECT_TRUE(shellCalls.empty());

    icon->hideToTray();
    SendMessageW(icon->window(), taskbarCreated, 0, 0);
    // A repeated hideToTray sends no second add, but a new taskbar has lost its icons. Here the
    // add must go out again although the tray icon already counts its icon as shown, and as an
    // add, since there is no record left to modify.
    ASSERT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_ADD}));
    EXPECT_EQ(std::wstring(shellCalls[1].data.szTip), L"Pelmar Free");
    EXPECT_EQ(shellCalls[1].data.uCallbackMessage, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(shellCalls[1].data.hIcon, iconHandle);

    // Once removed, the icon must not come back with the next taskbar, even though the window
    // still receives the broadcast.
    icon->removeIcon();
    SendMessageW(icon->window(), taskbarCreated, 0, 0);
    EXPECT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_ADD, NIM_DELETE}));
}

TEST_F(Win32TrayTest, TheIconIsDeletedWithTheTrayIconAndOnlyOnce)
{
    icon->hideToTray();
    // Saved now, because the tray icon that could give the handle is gone by the time the delete
    // record is checked.
    const HWND window = icon->window();
    icon.reset();
    ASSERT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
    EXPECT_EQ(shellCalls[1].data.hWnd, window);
    EXPECT_FALSE(IsWindow(window));

    shellCalls.clear();
    icon = std::make_unique<TrayIcon>(GetModuleHandleW(nullptr), iconHandle, owner(), shell());
    icon->hideToTray();
    icon->removeIcon();
    // Three chances to delete follow the one add: two calls and the destructor. Only the first may
    // reach the shell.
    icon->removeIcon();
    icon.reset();
    EXPECT_EQ(operations(), (std::vector<DWORD>{NIM_ADD, NIM_DELETE}));
}

// With the system's own shell: the icon is really there, and gone once the tray icon is.
TEST_F(Win32TrayTest, TheSystemsShellHoldsTheIconUntilTheTrayIconGoes)
{
    icon = std::make_unique<TrayIcon>(GetModuleHandleW(nullptr), iconHandle, owner());
    // Shell_TrayWnd is the window class of the taskbar; without a taskbar the real shell has
    // nowhere to put an icon.
    if (!FindWindowW(L"Shell_TrayWnd", nullptr))
        GTEST_SKIP() << "no taskbar on this display";
    icon->hideToTray();
    ASSERT_TRUE(icon->hasIcon());
    // The key is copied out while the tray icon lives, so that the same question can be asked
    // after its end.
    NOTIFYICONDATAW key = tray::win32::wideKey(icon->record());
    // NIM_MODIFY succeeds only for an icon the shell knows, which makes it a probe: true here,
    // false after the reset.
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &key));
    EXPECT_TRUE(icon->showMessage("Pelmar"));
    icon.reset();
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &key));
}

namespace {

// What the pop-up's timer saw and did, inside the system's menu loop.
std::vector<tray::win32::MenuItemState> g_seenInTheMenu;
// A timer callback gets no pointer of the caller's, so the test leaves the tray icon here. It is
// not owned, and is set before the timers start.
TrayIcon* g_openIcon = nullptr;

void CALLBACK chooseTheFirstItem(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Timers repeat until killed; a second firing would post the keys twice.
    KillTimer(nullptr, timer);
    g_seenInTheMenu = g_openIcon->menuItems();
    // The keys go to the menu loop through the thread's queue: down to the first item, then Enter.
    PostMessageW(g_openIcon->window(), WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(g_openIcon->window(), WM_KEYDOWN, VK_RETURN, 0);
}

// Should the keys go unheard, the menu is closed rather than left open for ever.
void CALLBACK closeTheMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    // EndMenu makes the tracking call return, so mouse() comes back and the test fails on its
    // checks instead of hanging.
    EndMenu();
}

} // namespace

// The system's own pop-up: open, with "&Pelmar Free" as its default item, until an item is
// chosen with the keyboard; the first item under the separator brings the window back.
TEST_F(Win32TrayTest, TheSystemsPopUpOpensWithItsDefaultItemAndGivesTheChosenOne)
{
    TrayIcon::Shell withSystemMenu = shell();
    // Only the tracking is the system's; the other calls still go to the fixture's shell.
    withSystemMenu.track = TrayIcon::Shell::system().track;
    icon = std::make_unique<TrayIcon>(GetModuleHandleW(nullptr), iconHandle, owner(), withSystemMenu);
    icon->hideToTray();
    icon->setStatistics("Libre : 512 Mo", "Occupée : 1536 Mo");
    g_openIcon = icon.get();
    g_seenInTheMenu.clear();
    SetTimer(nullptr, 0, 300, chooseTheFirstItem);
    // With a null window SetTimer ignores the id passed and returns a new one, which is kept to
    // cancel the deadline. The first timer needs no such care, as it kills itself.
    const UINT_PTR deadline = SetTimer(nullptr, 0, 10000, closeTheMenu);

    mouse(WM_RBUTTONUP);
    KillTimer(nullptr, deadline);

    // Nine at the top level: three separators and six entries. RL and RO lie inside mmm and are
    // not counted.
    ASSERT_EQ(g_seenInTheMenu.size(), 9u);
    EXPECT_EQ(g_seenInTheMenu[1].name, "retour");
    EXPECT_TRUE(g_seenInTheMenu[1].isDefault);
    EXPECT_TRUE(IsWindowVisible(mainWindow));
    g_openIcon = nullptr;
}
