/*
 * Exercises the property page with a preview control of its own and two controls that stand for
 * the user's selection. Selecting copies the look and mode of the first control to the preview; an
 * option button changes the preview's mode and marks the page as changed; applying writes five
 * properties back to that first control. The test button runs the preview alone and leaves both
 * the selection and the changed mark as they were. Captions depend on the chosen language and on
 * whether the test has run before.
 */
#include "monitor/qt/aiMemCpu.h"
#include "monitor/mdMisc.h"
#include "monitor/qt/propAiMemCpu.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/qt/ControlAccess.h"

#include "support/ChosenLanguage.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The order of the members matters: the fakes and their scopes come first, so they are in place
// before a control is built and are destroyed only after the last one is gone.
class Page : public testing::Test {
protected:
    platform::FakeSystem fake;
    platform::ScopedSystem scope{fake};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    aiMemCpu control;
    aiMemCpu other;
    propAiMemCpu page;

    void SetUp() override
    {
        // These values differ from each other and from what the preview starts with (mode 2, graph
        // colour 255), so a property that is not copied, or is copied to the wrong place, shows
        // up.
        control.setShowGraph(1);
        control.setBackColorCpuMem(0x00102030);
        control.setColorGraph(0x00405060);
        control.setForeColor(0x00708090);
        control.setBackColorControle(0x8000000D);
    }
    void TearDown() override
    {
        // The histories are global and outlive the controls, so samples of a running preview could
        // otherwise reach a later test.
        mdMisc::ClearCpuHistory();
        mdMisc::ClearMemHistory();
    }
    // Looked up by object name: a renamed button gives null here, and the tests use the result
    // without a check.
    QPushButton* testButton() const { return page.findChild<QPushButton*>(QStringLiteral("cmdLancerLeTest")); }
    // Index of the first checked option, or -1 when none is, as on a page without a selection.
    int checkedOption() const
    {
        for (int i = 0; i < 3; ++i)
            if (page.optShow(i)->isChecked())
                return i;
        return -1;
    }
};

TEST_F(Page, AsCreated)
{
    EXPECT_EQ(page.tabCaption(), QStringLiteral("Visualisation"));
    EXPECT_EQ(page.size(), QSize(600, 244));
    EXPECT_EQ(testButton()->text(), QStringLiteral("Lancer"));
    EXPECT_FALSE(page.testRunning());
    EXPECT_FALSE(page.Changed());
    // No option is checked before a selection, although the preview already has mode 2.
    EXPECT_EQ(checkedOption(), -1);
    const aiMemCpu* preview = page.preview();
    EXPECT_EQ(preview->objectName(), QStringLiteral("aiMemCpu1"));
    EXPECT_EQ(preview->geometry(), QRect(6, 4, 587, 159));
    EXPECT_EQ(preview->ShowGraph(), 2);
    EXPECT_EQ(preview->ColorGraph(), 255u);
    EXPECT_FALSE(preview->Enabled());
    const QStringList captions{"CPU", "Mem", "CPU + Mem"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.optShow(i)->text(), captions[i]);
        // The three options share one control name, and the index alone tells them apart.
        EXPECT_EQ(runtime::controlName(page.optShow(i)), QStringLiteral("optShow"));
        EXPECT_EQ(runtime::controlIndex(page.optShow(i)), i);
        EXPECT_TRUE(page.optShow(i)->font().bold());
    }
}

TEST_F(Page, TheSelectionGivesThePreviewItsLookAndMode)
{
    page.setSelectedControls({&control});
    const aiMemCpu* preview = page.preview();
    EXPECT_EQ(preview->ShowGraph(), 1);
    EXPECT_EQ(preview->BackColorCpuMem(), 0x00102030u);
    EXPECT_EQ(preview->ColorGraph(), 0x00405060u);
    EXPECT_EQ(preview->ForeColor(), 0x00708090u);
    EXPECT_EQ(preview->BackColorControle(), 0x8000000Du);
    // Mode 1 shows memory alone, so the CPU part of the layout must go, not just the property
    // change.
    EXPECT_FALSE(preview->layoutGeometry().cpu.visible);
    EXPECT_TRUE(preview->layoutGeometry().mem.visible);
    EXPECT_EQ(checkedOption(), 1);
    // Showing the control's mode is not a change of the user's.
    EXPECT_FALSE(page.Changed());
}

TEST_F(Page, ChoosingCpuAndApplyingWritesTheModeAndTheColoursBackUnchanged)
{
    page.setSelectedControls({&control});
    // Connected after the selection, so the count covers the click only.
    QSignalSpy changed(&page, &MonitorPropertyPage::changedChanged);
    page.optShow(0)->click();
    EXPECT_EQ(page.preview()->ShowGraph(), 0);
    EXPECT_TRUE(page.Changed());
    EXPECT_EQ(changed.count(), 1);

    QStringList written;
    // The lambda refers to a local while the control belongs to the fixture and lives longer, so
    // no property of the control may change once the test body has ended.
    QObject::connect(&control, &aiMemCpu::propertyChanged, [&](const QString& name) { written << name; });
    page.ApplyChanges();
    // Only the mode differs, yet the three colours and the background are written too, in this
    // fixed order.
    EXPECT_EQ(written, (QStringList{"BackColorCpuMem", "ColorGraph", "ForeColor", "ShowGraph", "BackColorControle"}));
    EXPECT_EQ(control.ShowGraph(), 0);
    EXPECT_EQ(control.BackColorCpuMem(), 0x00102030u);
    EXPECT_EQ(control.ColorGraph(), 0x00405060u);
    EXPECT_EQ(control.ForeColor(), 0x00708090u);
    EXPECT_EQ(control.BackColorControle(), 0x8000000Du);
}

TEST_F(Page, OnlyTheFirstSelectedControlIsReadAndWritten)
{
    // Both values differ from those of the first control, so a write to the second one would be
    // seen.
    other.setShowGraph(0);
    other.setColorGraph(0x00ABCDEF);
    page.setSelectedControls({&control, &other});
    EXPECT_EQ(page.preview()->ShowGraph(), 1);
    page.optShow(2)->click();
    page.ApplyChanges();
    EXPECT_EQ(control.ShowGraph(), 2);
    EXPECT_EQ(other.ShowGraph(), 0);
    EXPECT_EQ(other.ColorGraph(), 0x00ABCDEFu);
}

TEST_F(Page, TheTestButtonStartsAndStopsThePreviewOnly)
{
    page.setSelectedControls({&control});
    QTimer* previewTimer = page.preview()->findChild<QTimer*>(QStringLiteral("tmrRefresh"));

    testButton()->click();
    EXPECT_EQ(testButton()->text(), QStringLiteral("Arrêtez"));
    EXPECT_TRUE(page.preview()->Enabled());
    EXPECT_TRUE(previewTimer->isActive());

    // Applied while the preview runs: the running state is not among the properties written, so
    // the control stays off.
    page.ApplyChanges();
    EXPECT_FALSE(control.Enabled());

    testButton()->click();
    // Not the "Lancer" of a new page: a test that has been stopped has a caption of its own.
    EXPECT_EQ(testButton()->text(), QStringLiteral("Lancez"));
    EXPECT_FALSE(page.preview()->Enabled());
    EXPECT_FALSE(previewTimer->isActive());
    EXPECT_FALSE(page.Changed());
}

// The sheet that holds the page retranslates it after a change of language.
TEST_F(Page, AChangeOfLanguageShowsEachCaptionOfThePageForItsState)
{
    // Three keys serve the one button: DisplayTestFirst before the first start, DisplayTestStop
    // while it runs, DisplayTestStart after a stop.
    const ChosenLanguage english("[Texts]\r\nDisplayChoice=Show\r\nDisplayMemory=Memory\r\nDisplayTestFirst=Start\r\n"
                                 "DisplayTestStop=Stop\r\nDisplayTestStart=Start again\r\nDisplayPage=Display\r\n");
    page.retranslate();
    EXPECT_EQ(page.tabCaption(), QStringLiteral("Display"));
    EXPECT_EQ(page.findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Show"));
    EXPECT_EQ(page.optShow(1)->text(), QStringLiteral("Memory"));
    EXPECT_EQ(page.optShow(2)->text(), QStringLiteral("CPU + Mem")); // no key: French
    EXPECT_EQ(testButton()->text(), QStringLiteral("Start"));
    testButton()->click();
    EXPECT_EQ(testButton()->text(), QStringLiteral("Stop"));
    testButton()->click();
    EXPECT_EQ(testButton()->text(), QStringLiteral("Start again"));
    // The third click sets the preview running again, so the change to French below meets the
    // running state.
    testButton()->click();
    {
        const ChosenLanguage french("");
        page.retranslate();
        EXPECT_EQ(testButton()->text(), QStringLiteral("Arrêtez")); // the running state kept
    }
    testButton()->click();
    EXPECT_EQ(testButton()->text(), QStringLiteral("Lancez")); // French was chosen last
}

TEST_F(Page, ApplyingLeavesARunningControlRunning)
{
    control.setEnabled_(true);
    page.setSelectedControls({&control});
    page.optShow(0)->click();
    page.ApplyChanges();
    EXPECT_TRUE(control.Enabled());
}

TEST_F(Page, AControlDestroyedAfterTheSelectionIsNotWritten)
{
    // On the heap, so that it can be destroyed before the page that has it selected.
    auto* gone = new aiMemCpu;
    page.setSelectedControls({gone});
    delete gone;
    // The click still works on the preview; the apply after it must find that its target is gone
    // and not write through the old pointer.
    page.optShow(0)->click();
    page.ApplyChanges();
    EXPECT_TRUE(page.SelectedControls().isEmpty());
}

} // namespace
