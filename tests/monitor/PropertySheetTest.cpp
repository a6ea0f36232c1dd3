/*
 * Tests the colour page on its own, then the whole property sheet with its two pages on a live
 * monitor. Edits are held in the pages, the visualisation page working on a preview monitor, and
 * reach the real control when they are applied. The tests drive the widgets as a user would, by
 * clicks and events, and compare the control before and after. Both fixtures install a fake system
 * and desktop before they build the control. The sheet tests also clear the shared histories
 * afterwards, so that one test's samples do not reach the next.
 */
#include "monitor/qt/PropertySheet.h"
#include "monitor/qt/StandardColorPage.h"
#include "monitor/qt/aiMemCpu.h"
#include "monitor/mdMisc.h"
#include "monitor/qt/propAiMemCpu.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"

#include "support/ChosenLanguage.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kRed = 0x000000FF;

// The fakes and their scopes are declared before the control and the page, so they are in place
// when these are built and until both are destroyed.
class ColorPage : public testing::Test {
protected:
    platform::FakeSystem fake;
    platform::ScopedSystem scope{fake};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    aiMemCpu control;
    StandardColorPage page;

    void SetUp() override
    {
        control.setColorGraph(0x0006FF06);
        // The high bit marks a reference to a system colour, here number 8, instead of a plain
        // colour.
        control.setBackColorCpuMem(0x80000008);
        page.setSelectedControls({&control});
    }
};

TEST_F(ColorPage, ShowsTheFourColourPropertiesOfTheControl)
{
    EXPECT_EQ(page.tabCaption(), QStringLiteral("Couleur"));
    EXPECT_EQ(StandardColorPage::colorProperties(),
              (QStringList{"BackColorControle", "BackColorCpuMem", "ColorGraph", "ForeColor"}));
    EXPECT_EQ(page.colorOf(QStringLiteral("ColorGraph")), 0x0006FF06u);
    EXPECT_EQ(page.colorOf(QStringLiteral("BackColorCpuMem")), 0x80000008u);
    // SetUp leaves this property alone, so this is the control's own default.
    EXPECT_EQ(page.colorOf(QStringLiteral("ForeColor")), 0x0000C000u);
    // Reading the colours in from the control does not count as a change.
    EXPECT_FALSE(page.Changed());
}

TEST_F(ColorPage, AppliesOnlyTheColoursChosen)
{
    page.setCurrentProperty(QStringLiteral("ColorGraph"));
    page.findChild<QToolButton*>(QStringLiteral("standardColor9"))->click();
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(page.colorOf(QStringLiteral("ColorGraph")), kRed);
    // The choice stays in the page: the control keeps its old colour until ApplyChanges.
    EXPECT_EQ(control.ColorGraph(), 0x0006FF06u);

    QStringList written;
    QObject::connect(&control, &aiMemCpu::propertyChanged, [&](const QString& name) { written << name; });
    page.ApplyChanges();
    // Three of the four properties were not touched and must not be written back, or listeners
    // would hear of changes that did not happen.
    EXPECT_EQ(written, QStringList{"ColorGraph"});
    EXPECT_EQ(control.ColorGraph(), kRed);
}

TEST_F(ColorPage, ASystemColourIsKeptAsAReference)
{
    page.setCurrentProperty(QStringLiteral("BackColorControle"));
    auto* list = page.findChild<QListWidget*>(QStringLiteral("lstSystemColors"));
    // The row is the system colour's number: row 13 gives 0x8000000D. The list's order therefore
    // has to stay that of the system colours.
    QListWidgetItem* highlight = list->item(13);
    // Emitting the signal stands in for a mouse click on the item.
    emit list->itemClicked(highlight);
    page.ApplyChanges();
    EXPECT_EQ(control.BackColorControle(), 0x8000000Du);
}

class Sheet : public testing::Test {
protected:
    platform::FakeSystem fake;
    platform::ScopedSystem scope{fake};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    aiMemCpu monitor;

    void SetUp() override
    {
        monitor.setObjectName(QStringLiteral("aiMemCpu1"));
        // Starts from 2, so that the choices 0 and 1 made in the tests are both real changes.
        monitor.setShowGraph(2);
        monitor.resize(640, 84);
        monitor.show();
    }
    void TearDown() override
    {
        // Removes the sheets and menus a test left open. The monitor is a member of the fixture
        // and must not be deleted here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &monitor)
                delete w;
        // The histories belong to mdMisc and not to a monitor, so they would outlive this test.
        mdMisc::ClearCpuHistory();
        mdMisc::ClearMemHistory();
    }
    // The pages have a fixed order, visualisation first and colours second. The cast gives null if
    // another type of page stands there.
    static propAiMemCpu* visualisation(PropertySheet* sheet)
    {
        return qobject_cast<propAiMemCpu*>(sheet->pages().at(0));
    }
    static StandardColorPage* colours(PropertySheet* sheet)
    {
        return qobject_cast<StandardColorPage*>(sheet->pages().at(1));
    }
    // Searches by the text shown, so the caller must use the language in force. Gives null when no
    // button matches.
    static QPushButton* button(PropertySheet* sheet, const QString& text)
    {
        for (QPushButton* b : sheet->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
};

TEST_F(Sheet, ARightClickOnTheMonitorOffersVisualisation)
{
    offerPropertySheet(&monitor);
    QWidget* graph = monitor.findChild<QWidget*>(QStringLiteral("picGraphCPU"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), graph->mapToGlobal(QPoint(5, 5)));
    // The event goes to a graph inside the monitor, not to the monitor itself: a right click on a
    // part must open the menu too.
    QApplication::sendEvent(graph, &click);

    // The menu can be looked up here because showing it does not block; sendEvent has already
    // returned.
    auto* menu = monitor.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Visualisation…"));
    menu->actions().at(0)->trigger();

    // The sheet belongs to the monitor's top-level window, which here is the monitor itself.
    auto* sheet = monitor.window()->findChild<PropertySheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    auto* tabs = sheet->findChild<QTabWidget*>();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Visualisation"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Couleur"));
    EXPECT_NE(button(sheet, QStringLiteral("OK")), nullptr);
    EXPECT_NE(button(sheet, QStringLiteral("Annuler")), nullptr);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(visualisation(sheet)->preview()->ShowGraph(), 2);
}

TEST_F(Sheet, AnOpenSheetAndItsPagesFollowAChangeOfLanguage)
{
    PropertySheet* sheet = openPropertySheet(&monitor);
    // Chosen after the sheet was opened, so the checks below concern widgets that already exist.
    // The title's %1 takes the monitor's object name.
    const ChosenLanguage english("[Texts]\r\nPropertySheetTitle=%1 Properties\r\nPropertySheetCancel=Cancel\r\n"
                                 "PropertySheetApply=&Apply\r\nColorPage=Colour\r\nColorSystemColors=System colours\r\n"
                                 "ColorDesktop=Desktop\r\nColorCustom=&Edit...\r\nMonitorMenuProperties=Display...\r\n");
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("aiMemCpu1 Properties"));
    EXPECT_NE(button(sheet, QStringLiteral("Cancel")), nullptr);
    EXPECT_EQ(sheet->applyButton()->text(), QStringLiteral("&Apply"));
    const auto* tabs = sheet->findChild<QTabWidget*>();
    // The table has no text for this tab, so it keeps its French one, as does "Barre de titre
    // active" below.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Visualisation"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Colour"));
    const StandardColorPage* page = colours(sheet);
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("cboPalette"))->itemText(1), QStringLiteral("System colours"));
    const auto* systemColours = page->findChild<QListWidget*>(QStringLiteral("lstSystemColors"));
    EXPECT_EQ(systemColours->item(1)->text(), QStringLiteral("Desktop"));
    // Renaming the rows must keep the colour reference stored in them, since it is no part of the
    // text.
    EXPECT_EQ(systemColours->item(1)->data(Qt::UserRole).toUInt(), 0x80000001u);
    EXPECT_EQ(systemColours->item(2)->text(), QStringLiteral("Barre de titre active"));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("cmdCustomColor"))->text(), QStringLiteral("&Edit..."));

    offerPropertySheet(&monitor); // the monitor's menu is made when asked for, in the language in force
    QWidget* graph = monitor.findChild<QWidget*>(QStringLiteral("picGraphCPU"));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), graph->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(graph, &click);
    const auto menus = monitor.findChildren<QMenu*>();
    // The monitor may own more than one menu, so the check takes the last one, made by this click.
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.last()->actions().at(0)->text(), QStringLiteral("Display..."));
}

TEST_F(Sheet, ApplyIsOfferedWhileAPageHoldsChangesAndEditsTheMonitorLive)
{
    PropertySheet* sheet = openPropertySheet(&monitor);
    visualisation(sheet)->optShow(1)->click();
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    // The click has changed the page but not yet the monitor.
    EXPECT_EQ(monitor.ShowGraph(), 2);

    sheet->applyButton()->click();
    EXPECT_EQ(monitor.ShowGraph(), 1);
    // Mode 1 hides the processor frame, which shows that the new value also reached the layout.
    EXPECT_FALSE(monitor.layoutGeometry().cpu.visible);
    // Applying leaves nothing pending, so the button goes grey again while the sheet stays open.
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_TRUE(sheet->isVisible());
}

TEST_F(Sheet, CancelDiscardsAndOkAppliesThenCloses)
{
    PropertySheet* first = openPropertySheet(&monitor);
    visualisation(first)->optShow(0)->click();
    button(first, QStringLiteral("Annuler"))->click();
    EXPECT_EQ(monitor.ShowGraph(), 2);
    EXPECT_FALSE(first->isVisible());

    // A sheet opened after a cancel must work on its own, without the choice the first one
    // dropped.
    PropertySheet* second = openPropertySheet(&monitor);
    visualisation(second)->optShow(0)->click();
    button(second, QStringLiteral("OK"))->click();
    EXPECT_EQ(monitor.ShowGraph(), 0);
    EXPECT_FALSE(second->isVisible());
}

TEST_F(Sheet, AColourChosenOnTheColourPageWinsOverThePreviewsAndReachesThePreview)
{
    PropertySheet* sheet = openPropertySheet(&monitor);
    // Both pages now hold changes. The preview still has the old graph colour, so applying its
    // state must not overwrite the red chosen on the other page.
    visualisation(sheet)->optShow(0)->click();
    colours(sheet)->setCurrentProperty(QStringLiteral("ColorGraph"));
    colours(sheet)->chooseColor(kRed);
    sheet->apply();
    EXPECT_EQ(monitor.ShowGraph(), 0);
    EXPECT_EQ(monitor.ColorGraph(), kRed);
    // The preview takes over the applied colour as well; otherwise it would no longer match the
    // monitor.
    EXPECT_EQ(visualisation(sheet)->preview()->ColorGraph(), kRed);
    EXPECT_EQ(visualisation(sheet)->optShow(0)->isChecked(), true);
}

TEST_F(Sheet, TheSheetClosesWhenItsMonitorGoes)
{
    // Made on the heap so that the test can destroy it while its sheet is open.
    auto* gone = new aiMemCpu;
    PropertySheet* sheet = openPropertySheet(gone);
    QSignalSpy finished(sheet, &QDialog::finished);
    delete gone;
    // The spy keeps its own count, so the sheet is not touched after the monitor has gone.
    EXPECT_EQ(finished.count(), 1);
}

} // namespace
