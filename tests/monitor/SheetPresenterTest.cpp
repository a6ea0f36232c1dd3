// The monitor's property sheet against recording views: the "Visualisation" page's
// preview, options and test button, the colour page's choices, and the sheet's Apply, OK
// and Annuler with what they write back into the control.
#include "RecordingSheetView.h"

#include "monitor/ColorPagePresenter.h"
#include "monitor/DisplayPagePresenter.h"
#include "monitor/SheetPresenter.h"

#include <gtest/gtest.h>

namespace {

using monitor::LookProperty;
using Written = std::vector<std::pair<LookProperty, std::uint32_t>>;

// Red is the low byte of these colours and blue the third, the reverse of the usual RGB notation.
constexpr std::uint32_t kRed = 0x000000FF;

// The preview as made: a monitor loaded with no saved properties.
monitor::MonitorLook previewAsMade()
{
    monitor::MonitorLook look;
    look.ShowGraph = 2;
    look.ColorGraph = 255;
    return look;
}

// The presenters are built on references to the views, so the views are declared first. The sheet
// takes the two pages in tab order. No page knows the control until a test calls selectionChanged,
// and the pages' change signals are not connected to the sheet here.
class SheetPresenterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // In field order: BackColorCpuMem, ColorGraph, ForeColor, ShowGraph, BackColorControle.
        // The five values all differ, so two properties swapped on the way would show.
        control.current = {0x00102030, 0x00405060, 0x00708090, 1, 0x8000000D};
        sheetView.edited = &control;
    }

    RecordingControl control;
    RecordingDisplayPageView displayView;
    RecordingColorPageView colorView;
    RecordingSheetView sheetView;
    monitor::DisplayPagePresenter display{displayView, previewAsMade()};
    monitor::ColorPagePresenter colors{colorView};
    monitor::SheetPresenter sheet{sheetView, {&display, &colors}};
};

} // namespace

TEST_F(SheetPresenterTest, TheSelectionGivesThePreviewTheControlsLookAndChecksItsModeUnchanged)
{
    display.selectionChanged(&control);
    EXPECT_EQ(displayView.preview.ShowGraph, 1);
    EXPECT_EQ(displayView.preview.BackColorCpuMem, 0x00102030u);
    EXPECT_EQ(displayView.preview.ColorGraph, 0x00405060u);
    EXPECT_EQ(displayView.preview.ForeColor, 0x00708090u);
    EXPECT_EQ(displayView.preview.BackColorControle, 0x8000000Du);
    EXPECT_EQ(displayView.checkedOption, 1);
    EXPECT_FALSE(display.changed()); // showing the control's mode is not a change of the user's
}

TEST_F(SheetPresenterTest, AModeWithoutOptionButtonChecksNoneAndIsAppliedBackUnchanged)
{
    // Neither mode has a button, so the view is told -1, which is not the -2 of a view never told.
    // The mode written back has to come from the look and not from the checked button, or a 5
    // would return to the control as -1.
    for (const std::int32_t mode : {5, -1}) {
        SCOPED_TRACE(mode);
        control.current.ShowGraph = mode;
        display.selectionChanged(&control);
        EXPECT_EQ(displayView.checkedOption, -1);
        EXPECT_EQ(displayView.preview.ShowGraph, mode);
        display.applyChanges(&control);
        EXPECT_EQ(control.current.ShowGraph, mode);
    }
}

TEST_F(SheetPresenterTest, ChoosingCpuAndApplyingWritesTheFiveCarriedPropertiesInOrder)
{
    display.selectionChanged(&control);
    int signalled = 0;
    // Attached after the selection, so the count covers the click alone.
    display.onChangedChanged([&](bool) { ++signalled; });
    display.optShow_Click(0);
    EXPECT_EQ(displayView.preview.ShowGraph, 0);
    EXPECT_TRUE(display.changed());
    EXPECT_EQ(signalled, 1);

    display.applyChanges(&control);
    // One option was clicked, yet all five properties are written: the four others go back with
    // the values read from the control at selection.
    EXPECT_EQ(control.written, (Written{{LookProperty::BackColorCpuMem, 0x00102030},
                                        {LookProperty::ColorGraph, 0x00405060},
                                        {LookProperty::ForeColor, 0x00708090},
                                        {LookProperty::ShowGraph, 0},
                                        {LookProperty::BackColorControle, 0x8000000D}}));
}

TEST_F(SheetPresenterTest, TheTestButtonReadsLancerThenArretezThenLancezAndRunsOnlyThePreview)
{
    display.retranslate();
    EXPECT_EQ(displayView.testCaption, "Lancer");
    EXPECT_EQ(displayView.translations, 1);
    display.cmdLancerLeTest_Click();
    EXPECT_EQ(displayView.testCaption, "Arrêtez");
    EXPECT_TRUE(displayView.previewEnabled);
    display.retranslate();
    EXPECT_EQ(displayView.testCaption, "Arrêtez"); // the running state kept
    display.cmdLancerLeTest_Click();
    EXPECT_EQ(displayView.testCaption, "Lancez");
    EXPECT_FALSE(displayView.previewEnabled);
    EXPECT_FALSE(display.changed());
}

TEST_F(SheetPresenterTest, WithoutAControlNothingIsReadOrWritten)
{
    // With no control the views are left untouched, so the option stays at -2 and no colour is
    // shown. Choices made afterwards have nowhere to go, whether the null comes as an argument or
    // from the sheet's own view.
    display.selectionChanged(nullptr);
    colors.selectionChanged(nullptr);
    EXPECT_EQ(displayView.checkedOption, -2);
    EXPECT_FALSE(colorView.shown);
    display.optShow_Click(0);
    display.applyChanges(nullptr);
    colors.colorChosen(kRed);
    colors.applyChanges(nullptr);
    sheetView.edited = nullptr;
    sheet.apply();
    EXPECT_TRUE(control.written.empty());
    EXPECT_EQ(control.current.ShowGraph, 1);
}

TEST_F(SheetPresenterTest, TheColourPageShowsTheCurrentPropertysColourAndWhereItLies)
{
    struct Case {
        std::uint32_t color;
        const char* value;
        int standard, system;
        bool isSystem;
    };
    // The first colour is entry 9 of the standard ones and the second is in neither list. A set
    // top bit makes a system colour whose low part is its index: 0x0D gives 13, while 0x40 is 64,
    // past the end of the list, and gives -1 but still counts as system.
    const Case cases[] = {
        {kRed, "0x000000FF", 9, -1, false},
        {0x00123456, "0x00123456", -1, -1, false},
        {0x8000000D, "0x8000000D", -1, 13, true},
        {0x80000040, "0x80000040", -1, -1, true}, // a system colour the list does not name
    };
    colors.selectionChanged(&control);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        colors.colorChosen(c.color);
        ASSERT_TRUE(colorView.shown);
        EXPECT_EQ(colorView.shown->color, c.color);
        EXPECT_EQ(colorView.shown->value, c.value);
        EXPECT_EQ(colorView.shown->standardIndex, c.standard);
        EXPECT_EQ(colorView.shown->systemIndex, c.system);
        EXPECT_EQ(colorView.shown->system, c.isSystem);
    }
}

TEST_F(SheetPresenterTest, TheColourPageAppliesOnlyTheColoursChosenAndKeepsSystemReferences)
{
    colors.selectionChanged(&control);
    EXPECT_EQ(colors.colorOf(LookProperty::BackColorControle), 0x8000000Du);
    EXPECT_FALSE(colors.changed());
    colors.propertyChosen(2); // ColorGraph
    colors.colorChosen(kRed);
    colors.propertyChosen(0); // BackColorControle
    colors.colorChosen(0x80000008);
    EXPECT_TRUE(colors.changed());
    EXPECT_EQ(control.current.ColorGraph, 0x00405060u);

    colors.applyChanges(&control);
    // ColorGraph was chosen first but is written second: writes follow the order of the rows, 0
    // before 2, not the order of the choices. The three properties left alone are not written.
    EXPECT_EQ(control.written, (Written{{LookProperty::BackColorControle, 0x80000008}, {LookProperty::ColorGraph, kRed}}));
    control.written.clear();
    colors.applyChanges(&control); // nothing chosen since
    EXPECT_TRUE(control.written.empty());
}

TEST_F(SheetPresenterTest, ApplyIsOfferedWhileAPageHoldsChangesAndRunsTheChangedPagesInTabOrder)
{
    // These connections let a page's change reach the Apply button. Without them the sheet would
    // not hear of the choices made below.
    display.onChangedChanged([this](bool) { sheet.pageChanged(); });
    colors.onChangedChanged([this](bool) { sheet.pageChanged(); });
    display.selectionChanged(&control);
    colors.selectionChanged(&control);
    sheet.load();
    EXPECT_FALSE(sheetView.applyEnabled);
    EXPECT_EQ(sheetView.translations, 1);
    EXPECT_EQ(displayView.translations, 1);
    EXPECT_EQ(colorView.translations, 1);

    display.optShow_Click(0);
    colors.propertyChosen(2);
    colors.colorChosen(kRed);
    EXPECT_TRUE(sheetView.applyEnabled);
    EXPECT_TRUE(control.written.empty());

    // The display page writes all five properties, including the old ColorGraph 0x00405060, and
    // the colour page then writes red over it. In the opposite order the chosen red would be lost.
    sheet.apply();
    EXPECT_EQ(control.current.ShowGraph, 0);
    EXPECT_EQ(control.current.ColorGraph, kRed); // the colour page after the preview's
    EXPECT_EQ(displayView.preview.ColorGraph, kRed); // and shown on the preview
    EXPECT_EQ(displayView.checkedOption, 0);
    EXPECT_FALSE(sheetView.applyEnabled);
    // Asks whether the optional holds anything, not whether it holds false: Apply must not have
    // closed the sheet at all.
    EXPECT_FALSE(sheetView.closedAccepted);
}

TEST_F(SheetPresenterTest, OkAppliesThenClosesAnnulerAndALostControlCloseWithoutWriting)
{
    display.selectionChanged(&control);
    display.optShow_Click(0);
    sheet.cancel();
    EXPECT_EQ(sheetView.closedAccepted, false);
    EXPECT_TRUE(control.written.empty());

    // Emptied before each way of closing, so a check cannot pass on the value left by the one
    // before.
    sheetView.closedAccepted.reset();
    sheet.controlGone();
    EXPECT_EQ(sheetView.closedAccepted, false);

    sheetView.closedAccepted.reset();
    // Cancelling wrote nothing but also left the clicked option pending in the page, so OK still
    // has mode 0 to write over the control's 1.
    sheet.ok();
    EXPECT_EQ(sheetView.closedAccepted, true);
    EXPECT_EQ(control.current.ShowGraph, 0);
}
