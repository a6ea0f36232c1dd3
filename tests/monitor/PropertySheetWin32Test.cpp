// The monitor's property sheet on Windows, under Wine: its texts, the colour page's choices
// through its controls, Appliquer, OK and Annuler, and its closing with its monitor.
#include "MonitorMachine.h"

#include "forms/Form.h"
#include "lang/ProfileDocument.h"
#include "lang/RunTimeTexts.h"
#include "monitor/win32/ColorPage.h"
#include "monitor/win32/DisplayPage.h"
#include "monitor/win32/MonitorWindow.h"
#include "monitor/win32/PropertySheet.h"
#include "platform/fake/FakeDesktop.h"
#include "progressbar/Win32Host.h"
#include "text/Utf16.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using monitor::win32::ColorPage;
using monitor::win32::DisplayPage;
using monitor::win32::MonitorWindow;
using monitor::win32::PropertySheet;

// Cuts text longer than 255 units, since the buffer keeps one place for the terminating zero. A
// wchar_t is one UTF-16 unit on Windows, so copying the units one by one into a u16string keeps
// them intact before the conversion to UTF-8.
std::string textOf(HWND hwnd)
{
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    const std::wstring units(text);
    return text::utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

// Each test starts from a monitor of 640 by 84 pixels inside the host, already loaded with the
// saved main window properties and with no sheet open. Members are destroyed in reverse order, so
// the host goes before the desktop scope and the fake desktop declared ahead of it.
class Win32Sheet : public testing::Test, protected MonitorMachine {
protected:
    Win32Sheet()
    {
        monitor::win32::registerMonitorClass(GetModuleHandleW(nullptr));
        HWND hwnd = host.child(L"aiMemCpu", 640, 84);
        // The window was made by the host from its class name, so the object is looked up from its
        // handle. The fixture keeps a plain pointer and never deletes it.
        monitor = monitor::win32::monitorWindow(hwnd);
        monitor->ReadProperties(mainWindowBag());
    }
    // The reference is good only until the sheet closes. Tests that close the sheet take its HWND
    // first and ask IsWindow about that.
    PropertySheet& open()
    {
        PropertySheet* sheet = monitor->openPropertySheet();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }
    // The casts fix the page order, display first and colour second. With another order the
    // reference cast throws std::bad_cast, so a test fails there instead of using the wrong page.
    static DisplayPage& displayPage(PropertySheet& sheet) { return dynamic_cast<DisplayPage&>(sheet.page(0)); }
    static ColorPage& colorPage(PropertySheet& sheet) { return dynamic_cast<ColorPage&>(sheet.page(1)); }
    // Sent, not posted, so the button's handler has run by the time this returns and a test can
    // check the outcome without pumping messages.
    static void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    win32test::Host host;
    MonitorWindow* monitor = nullptr;
};

TEST_F(Win32Sheet, ShowsTheTextsOfTheQtSheetAndKeepsItsOwnerDisabledWhileOpen)
{
    static const forms::Control description{"aiMemCpu", "aiMemCpu1", -1, "frmEssaiMemCpu", 0, 0, 0, 0, nullptr, "",
                                            true, true, {}, 0, 0, ""};
    // A window property holds just the address, so the description is static. It is attached
    // before the sheet opens because the title expected below carries its aiMemCpu1.
    SetPropW(monitor->hwnd(), L"Pelmar.Control", HANDLE(&description));
    PropertySheet& sheet = open();
    EXPECT_EQ(textOf(sheet.hwnd()), "Propriétés de aiMemCpu1");
    EXPECT_EQ(textOf(GetDlgItem(sheet.hwnd(), PropertySheet::kOk)), "OK");
    EXPECT_EQ(textOf(GetDlgItem(sheet.hwnd(), PropertySheet::kCancel)), "Annuler");
    EXPECT_EQ(textOf(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)), "&Appliquer");
    ASSERT_EQ(sheet.pageCount(), 2u);
    EXPECT_EQ(sheet.page(0).tabCaption(), "Visualisation");
    EXPECT_EQ(sheet.page(1).tabCaption(), "Couleur");
    DisplayPage& display = displayPage(sheet);
    EXPECT_EQ(textOf(display.form().hwnd("Frame1")), "Choix");
    EXPECT_EQ(textOf(display.option(0)), "CPU");
    EXPECT_EQ(textOf(display.option(1)), "Mem");
    EXPECT_EQ(textOf(display.option(2)), "CPU + Mem");
    EXPECT_EQ(textOf(display.testButton()), "Lancer");
    HWND page = colorPage(sheet).hwnd();
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kPropertiesLabel)), "&Propriétés :");
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kPaletteLabel)), "&Jeu de couleurs :");
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kCustom)), "&Modifier…");
    // The monitor is a child window, and an owner has to be a top-level one, so the owner is the
    // host. Disabling it is what makes the sheet behave as modal.
    EXPECT_EQ(GetWindow(sheet.hwnd(), GW_OWNER), host.hwnd());
    EXPECT_FALSE(IsWindowEnabled(host.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)));
    EXPECT_EQ(GetFocus(), GetDlgItem(sheet.hwnd(), PropertySheet::kTabs));
    EXPECT_EQ(monitor->openPropertySheet(), &sheet) << "one sheet at a time";
    // Windows expects a program to take its own properties off a window before that window is
    // destroyed, which happens when the fixture ends.
    RemovePropW(monitor->hwnd(), L"Pelmar.Control");
}

TEST_F(Win32Sheet, TheDisplayPageShowsTheMonitorsModeAndAnOptionClickedIsApplied)
{
    PropertySheet& sheet = open();
    DisplayPage& display = displayPage(sheet);
    EXPECT_EQ(SendMessageW(display.option(2), BM_GETCHECK, 0, 0), BST_CHECKED) << "ShowGraph 2 of the saved monitor";
    EXPECT_EQ(SendMessageW(display.option(0), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // 458502 is 0x0006FF06, the ColorGraph held in the saved properties.
    EXPECT_EQ(display.preview().presenter().ColorGraph(), 458502u) << "the preview takes the monitor's look";
    // Checking the option for the monitor's present mode must not count as a user's change, or
    // Appliquer would be enabled as soon as the sheet opens.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)));

    // The click reaches the preview at once, 2 becoming 0, while the monitor stays at 2 until
    // Appliquer is clicked.
    click(display.option(0));
    EXPECT_EQ(display.preview().presenter().ShowGraph(), 0);
    EXPECT_EQ(monitor->presenter().ShowGraph(), 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)));
    click(GetDlgItem(sheet.hwnd(), PropertySheet::kApply));
    EXPECT_EQ(monitor->presenter().ShowGraph(), 0);
}

TEST_F(Win32Sheet, TheTestButtonStartsAndStopsThePreviewOnly)
{
    DisplayPage& display = displayPage(open());
    click(display.testButton());
    // The caption has three wordings: Lancer before the first click, Arrêtez while the preview
    // runs and Lancez once it has been stopped. The last one is therefore not the text the sheet
    // opened with.
    EXPECT_EQ(textOf(display.testButton()), "Arrêtez");
    EXPECT_TRUE(display.preview().Enabled());
    EXPECT_FALSE(monitor->Enabled());
    click(display.testButton());
    EXPECT_EQ(textOf(display.testButton()), "Lancez");
    EXPECT_FALSE(display.preview().Enabled());
}

TEST_F(Win32Sheet, AColourChosenOffersAppliquerWhichWritesItToTheMonitor)
{
    PropertySheet& sheet = open();
    HWND page = colorPage(sheet).hwnd();
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kValue)), "0x00FFFFFF") << "BackColorControle, the first row";
    // The standard colours are buttons with consecutive ids, so the offset from kFirstStandard is
    // also the standardIndex checked below.
    click(GetDlgItem(page, ColorPage::kFirstStandard + 9)); // 0x000000FF
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kValue)), "0x000000FF");
    EXPECT_EQ(colorPage(sheet).shown().standardIndex, 9);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)));
    EXPECT_EQ(monitor->presenter().BackColorControle(), 0x00FFFFFFu) << "nothing written before Appliquer";
    click(GetDlgItem(sheet.hwnd(), PropertySheet::kApply));
    EXPECT_EQ(monitor->presenter().BackColorControle(), 0x000000FFu);
    // Writing the pending colour leaves nothing to apply, so the button goes back to disabled
    // while the sheet stays open.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(sheet.hwnd(), PropertySheet::kApply)));
}

TEST_F(Win32Sheet, ASystemColourIsKeptAsAReferenceForTheRowChosen)
{
    PropertySheet& sheet = open();
    HWND page = colorPage(sheet).hwnd();
    EXPECT_FALSE(IsWindowVisible(page)) << "the first tab's page shows first";
    sheet.selectPage(1);
    EXPECT_TRUE(IsWindowVisible(page));
    EXPECT_FALSE(IsWindowVisible(displayPage(sheet).hwnd()));
    HWND properties = GetDlgItem(page, ColorPage::kProperties);
    SendMessageW(properties, LB_SETCURSEL, 2, 0); // ColorGraph
    // LB_SETCURSEL moves the selection without telling the parent, so the notification a user's
    // click would cause is sent by hand: the control's id in the low word, the code in the high
    // word.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ColorPage::kProperties, LBN_SELCHANGE), LPARAM(properties));
    HWND palette = GetDlgItem(page, ColorPage::kPalette);
    SendMessageW(palette, CB_SETCURSEL, 1, 0);
    // A combo box is just as silent on CB_SETCURSEL. Entry 1 is the system palette, which swaps
    // the standard buttons for the list of system colours.
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ColorPage::kPalette, CBN_SELCHANGE), LPARAM(palette));
    HWND system = GetDlgItem(page, ColorPage::kSystemColors);
    EXPECT_TRUE(IsWindowVisible(system));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, ColorPage::kFirstStandard)));
    EXPECT_EQ(SendMessageW(system, LB_GETCOUNT, 0, 0), 25);
    // Row 13 is 0x0D, and the top bit marks a system colour, which gives 0x8000000D. The reference
    // itself is kept, not the RGB value it has at the moment.
    SendMessageW(system, LB_SETCURSEL, 13, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(ColorPage::kSystemColors, LBN_SELCHANGE), LPARAM(system));
    EXPECT_EQ(textOf(GetDlgItem(page, ColorPage::kValue)), "0x8000000D");
    click(GetDlgItem(sheet.hwnd(), PropertySheet::kOk));
    EXPECT_EQ(monitor->presenter().ColorGraph(), 0x8000000Du);
    EXPECT_EQ(monitor->presenter().BackColorControle(), 0x00FFFFFFu) << "only the colour chosen is written";
}

TEST_F(Win32Sheet, OkAndAnnulerCloseTheSheetAndGiveTheOwnerBack)
{
    HWND hwnd = open().hwnd();
    click(GetDlgItem(hwnd, PropertySheet::kOk));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));

    PropertySheet& again = open();
    hwnd = again.hwnd();
    // Leaves a colour chosen but not applied, so that Annuler has something to discard. Without it
    // the last check would pass even if Annuler wrote changes.
    click(GetDlgItem(colorPage(again).hwnd(), ColorPage::kFirstStandard));
    click(GetDlgItem(hwnd, PropertySheet::kCancel));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_EQ(monitor->presenter().BackColorControle(), 0x00FFFFFFu) << "Annuler writes nothing";
}

TEST_F(Win32Sheet, EscClosesAndEnterAppliesWhateverLoopDeliversTheKeys)
{
    // Keys are posted so that they travel through a message loop, as typed ones do. Both are
    // queued before pumping because the first may destroy the target window. In the key-up's
    // lParam, 0xC0000001 means one repeat with the previous-state and release bits set.
    const auto press = [](HWND to, WPARAM key) {
        PostMessageW(to, WM_KEYDOWN, key, 1);
        PostMessageW(to, WM_KEYUP, key, 0xC0000001);
        win32test::Host::pump();
    };
    HWND hwnd = open().hwnd();
    press(GetDlgItem(hwnd, PropertySheet::kTabs), VK_ESCAPE);
    EXPECT_FALSE(IsWindow(hwnd));

    PropertySheet& sheet = open();
    hwnd = sheet.hwnd();
    // The option is pending when Enter arrives, so the test sees both halves of OK: the write to
    // the monitor and the closing.
    click(displayPage(sheet).option(1));
    press(GetDlgItem(hwnd, PropertySheet::kTabs), VK_RETURN);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(monitor->presenter().ShowGraph(), 1) << "Enter is OK";
}

TEST_F(Win32Sheet, ASheetDestroyedFromOutsideGivesItsOwnerBackToo)
{
    // Neither OK nor Annuler runs here. The owner must be enabled again on the path of the
    // window's own destruction, or the host would stay locked.
    DestroyWindow(open().hwnd());
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
    EXPECT_NE(monitor->openPropertySheet(), nullptr) << "the monitor knows it is gone";
}

TEST_F(Win32Sheet, AChangeOfLanguageReachesTheOpenSheetThroughItsMonitor)
{
    PropertySheet& sheet = open();
    // Loaded while the sheet is already open, so the new words can reach its windows only by the
    // retranslate call on the monitor.
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nPropertySheetCancel=Cancel\r\nDisplayChoice=Choice\r\n"
                                                 "ColorPage=Colour\r\nMonitorCpuFrame=\" CPU used: \"\r\n"));
    monitor->retranslate();
    EXPECT_EQ(textOf(GetDlgItem(sheet.hwnd(), PropertySheet::kCancel)), "Cancel");
    EXPECT_EQ(textOf(displayPage(sheet).form().hwnd("Frame1")), "Choice");
    wchar_t tab[64] = {};
    TCITEMW item{};
    // The mask says which fields to fill. For text, the caller must supply the buffer and its size
    // beforehand.
    item.mask = TCIF_TEXT;
    item.pszText = tab;
    item.cchTextMax = 64;
    SendMessageW(GetDlgItem(sheet.hwnd(), PropertySheet::kTabs), TCM_GETITEMW, 1, LPARAM(&item));
    EXPECT_STREQ(tab, L"Colour");
    EXPECT_EQ(monitor->frameTitle(monitor::Figure::Cpu), " CPU used: ");
    // The texts are shared by the whole process. Left in English, they would break the French
    // captions expected by tests run afterwards.
    lang::resetTexts();
}

TEST_F(Win32Sheet, TheSheetClosesWhenItsMonitorGoes)
{
    HWND hwnd = open().hwnd();
    // Only the monitor is destroyed. The host survives, so its enabled state can still be checked.
    DestroyWindow(monitor->hwnd());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
}

} // namespace
