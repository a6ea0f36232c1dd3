// The tray's behaviour against recording views: hiding to the tray and the close step, the
// icon's messages, the decoding of its mouse messages with the busy flag, and the tray menu
// made on first use with its statistics entries, pop-up and items.
#include "RecordingTrayMenuView.h"

#include "links/Links.h"
#include "tray/TrayMenuPresenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Calls = std::vector<std::string>;
using tray::TrayItem;

// Made-up handles that are only compared, never used as real ones; kWindow + 1 serves as a foreign
// window.
constexpr std::uintptr_t kWindow = 0x5000;
constexpr std::uintptr_t kIcon = 77;

// Wires a presenter to the recording views. The view is declared before the presenter because the
// presenter is constructed with it. The factory hands the menu's view over as a unique_ptr and
// keeps a plain pointer for the tests, which stays null until the presenter first needs a menu.
class TrayMenuPresenterTest : public testing::Test {
protected:
    RecordingTrayIconView view;
    RecordingTrayMenuView* menu = nullptr;
    int menusMade = 0;
    tray::TrayMenuPresenter presenter{view,
                                      [this] {
                                          ++menusMade;
                                          auto made = std::make_unique<RecordingTrayMenuView>(view.calls);
                                          menu = made.get();
                                          return made;
                                      },
                                      "/opt/pelmar", kWindow, kIcon};

    // Brings the icon into being, then clears the log so that a test sees only its own steps.
    void hidden()
    {
        presenter.hideToTray();
        view.calls.clear();
    }
};

} // namespace

// The presenter tries to add on both calls. The second add is refused because the record is
// already held, but an icon exists, so the window is hidden all the same.
TEST_F(TrayMenuPresenterTest, HidingToTheTrayTwiceAddsOneIconWithItsRecordAndHidesTheWindow)
{
    presenter.hideToTray();
    presenter.hideToTray();

    EXPECT_EQ(view.calls, (Calls{"add", "hide", "add", "hide"}));
    ASSERT_EQ(view.icons.size(), 1u);
    const tray::NotifyIconData& record = presenter.record();
    EXPECT_EQ(record.cbSize, 88u);
    EXPECT_EQ(record.hWnd, kWindow);
    EXPECT_EQ(record.uID, 1u);
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 512u);
    EXPECT_EQ(record.hIcon, kIcon);
    EXPECT_EQ(record.tip(), "Pelmar Free");
    EXPECT_TRUE(presenter.hasIcon());
}

// Without an area no add is even tried. With one, the add is tried and refused, and since no icon
// is there from before, the window is minimised; that is what sets this apart from the second hide
// above.
TEST_F(TrayMenuPresenterTest, WhereNoIconCanBeHadTheWindowIsMinimisedInstead)
{
    struct Case {
        const char* what;
        bool area;
        Calls calls;
    };
    const Case cases[] = {
        {"no notification area", false, {"minimise"}},
        {"the icon refused", true, {"add", "minimise"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.calls.clear();
        view.area = c.area;
        view.refuseAdd = true;
        presenter.hideToTray();
        EXPECT_EQ(view.calls, c.calls);
        EXPECT_FALSE(presenter.hasIcon());
    }
}

// The first removal runs before any icon exists. After the second, the record still has its size
// and window, so the next hide can add the icon again.
TEST_F(TrayMenuPresenterTest, TheCloseStepDeletesTheIconAndIsHarmlessWithoutOne)
{
    presenter.removeIcon();
    hidden();
    presenter.removeIcon();
    EXPECT_TRUE(view.icons.empty());
    EXPECT_EQ(presenter.record().cbSize, 88u);
    EXPECT_EQ(presenter.record().hWnd, kWindow);
    presenter.hideToTray(); // hidden to the tray again, the icon comes back
    EXPECT_EQ(view.icons.size(), 1u);
}

// The first and last messages return false and leave no balloon line, so the log holds only the
// one shown while the icon existed, followed by the removal.
TEST_F(TrayMenuPresenterTest, AMessageComesFromTheIconOnlyWhileThereIsOne)
{
    EXPECT_FALSE(presenter.showMessage("Libérés : 20 Mo"));
    hidden();
    EXPECT_TRUE(presenter.showMessage("Libérés : 20 Mo"));
    EXPECT_EQ(view.balloonTitle, "Pelmar Free");
    presenter.removeIcon();
    EXPECT_FALSE(presenter.showMessage("Libérés : 20 Mo"));
    EXPECT_EQ(view.calls, (Calls{"balloon Libérés : 20 Mo", "remove"}));
}

// The first figures make the menu, and its load comes before they are set; the second pair reuses
// it. Of the two retranslate calls only the later one finds a menu, hence a single translate line.
TEST_F(TrayMenuPresenterTest, TheMenuIsMadeAndLoadedOnFirstUseAndKeptWithTheLatestFigures)
{
    presenter.retranslate(); // nothing to translate yet
    EXPECT_FALSE(presenter.isMenuLoaded());
    presenter.setStatistics("Mémoire libre : 200. Mo", "Mémoire utilisée : 336.33 Mo");
    presenter.setStatistics("Mémoire libre : 0 Mo", "Mémoire utilisée : 512.1 Mo");
    presenter.retranslate();

    EXPECT_EQ(menusMade, 1);
    EXPECT_EQ(view.calls, (Calls{"load /opt/pelmar", "statistics", "statistics", "translate"}));
    EXPECT_EQ(menu->freeText, "Mémoire libre : 0 Mo");
    EXPECT_EQ(menu->usedText, "Mémoire utilisée : 512.1 Mo");
}

// Messages 515 (left double click) and 517 (right button up) act; others from our icon are merely
// recorded. A wrong window or id is turned away before recording, so the last message stays 0.
TEST_F(TrayMenuPresenterTest, OnlyADoubleClickAndARightButtonReleaseOfOurIconAct)
{
    struct Case {
        std::uintptr_t window;
        std::uint32_t id;
        std::int32_t message;
        Calls calls;
        std::int32_t lastMessage;
    };
    const Case cases[] = {
        {kWindow, 1, 515, {"show"}, 515},
        {kWindow, 1, 517, {"load /opt/pelmar", "pop up, default retour"}, 517},
        {kWindow, 1, 512, {}, 512},
        {kWindow, 1, 514, {}, 514},
        {kWindow, 1, 520, {}, 520},
        {kWindow + 1, 1, 515, {}, 0}, // another window's icon
        {kWindow, 2, 517, {}, 0},     // another icon of ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new view and presenter for each case, so neither a loaded menu nor an earlier last
        // message carries over.
        RecordingTrayIconView fresh;
        tray::TrayMenuPresenter decoding(
            fresh, [&] { return std::make_unique<RecordingTrayMenuView>(fresh.calls); }, "/opt/pelmar", kWindow, kIcon);
        decoding.mouseMessage(c.window, c.id, c.message);
        EXPECT_EQ(fresh.calls, c.calls);
        EXPECT_EQ(decoding.callback().lastMessage(), c.lastMessage);
        EXPECT_FALSE(decoding.callback().busy());
    }
}

TEST_F(TrayMenuPresenterTest, MessagesWhileTheMenuIsOpenAreDroppedButRecorded)
{
    hidden();
    // Made beforehand so that the menu pointer is set for the hook, and so that the load line is
    // cleared away.
    presenter.menu();
    view.calls.clear();
    menu->whileOpen = [this] {
        EXPECT_TRUE(presenter.callback().busy());
        presenter.mouseMessage(kWindow, 1, 517);
        presenter.mouseMessage(kWindow, 1, 515);
    };
    // The outer 517 opens the pop-up. Inside it, 517 and then 515 add nothing to the log, but 515
    // remains as the last message and busy is false again at the end.
    presenter.mouseMessage(kWindow, 1, 517);
    EXPECT_EQ(view.calls, Calls{"pop up, default retour"});
    EXPECT_EQ(presenter.callback().lastMessage(), 515);
    EXPECT_FALSE(presenter.callback().busy());
}

TEST_F(TrayMenuPresenterTest, EachItemDoesItsOwnWork)
{
    struct Case {
        TrayItem item;
        Calls calls;
    };
    const Case cases[] = {
        {TrayItem::retour, {"show"}},
        {TrayItem::update, {std::string("open ") + links::kDownloadPage}},
        {TrayItem::contact, {std::string("open mailto:") + links::kMailAddress + "?subject=Contact%20depuis%20Pelmar%20Free%202007"}},
        {TrayItem::pelmar, {std::string("open ") + links::kHomePage}},
        {TrayItem::quit, {"remove", "quit"}}, // the icon goes before the program ends
    };
    for (const Case& c : cases) {
        // Hides again on each pass, so every item starts with an icon present. Quit stands last in
        // the table, which is why no icon is left at the end.
        hidden();
        presenter.menu();
        view.calls.clear();
        presenter.itemClicked(c.item);
        EXPECT_EQ(view.calls, c.calls);
    }
    EXPECT_TRUE(view.icons.empty());
}
