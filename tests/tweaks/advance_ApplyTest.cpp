// "&Appliquer" in the window: the ticked boxes' actions asked of the system off the
// interface thread, and the message box shown once they end, beside the window or alone.
// What the boxes do and say is AdvancePresenterTest's.
#include "advance_ProgramFolder.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "tweaks/AdvancedActions.h"
#include "tweaks/qt/advance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::ReclaimAction;

// Runs the real window against a fake desktop and a fake system, so a click goes the whole way
// from the ticked boxes to the recorded reclaim calls and the message box. The work runs off the
// interface thread, so the tests keep turning the event loop until it reports back. TearDown ends
// that work first, then drops the main widget and flushes deferred deletions while the fakes are
// still installed. Swap-at-quit arming outlives a window, so it is cleared both before and after
// each test.
class AdvanceApply : public testing::Test {
protected:
    void SetUp() override { tweaks::disarmSwapAtQuit(); }
    void TearDown() override
    {
        finishAdvancedActions(); // no work left for the next test
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tweaks::disarmSwapAtQuit();
    }

    advance* open() { return openAdvanceWindow(main.get(), {}, folder.path()); }

    // Ticks exactly `boxes`, clicks "&Appliquer" and waits for the message.
    QString apply(advance* window, std::initializer_list<int> boxes)
    {
        // Every box is set, not just the listed ones: box 1 is ticked by design and would
        // otherwise join the run.
        for (int index = 0; index < advance::kOptionCount; ++index)
            window->PelmarCB1(index)->setChecked(std::find(boxes.begin(), boxes.end(), index) != boxes.end());
        // The spy must exist before the click, or a quick run could end unseen.
        QSignalSpy applied(window, &advance::advancedActionsApplied);
        window->findChild<QAbstractButton*>(QStringLiteral("PelmarCmd1"))->click();
        QElapsedTimer waited;
        waited.start();
        // Waits in slices of 50 ms, for 10 seconds at most; a timeout gives an empty string, which
        // fails the caller's comparison.
        while (applied.isEmpty() && waited.elapsed() < 10000)
            applied.wait(50);
        return applied.isEmpty() ? QString() : applied.front().front().toString();
    }

    static QMessageBox* shownMessage()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        return nullptr;
    }

    platform::FakeDesktop desktop;
    platform::ScopedDesktop scopedDesktop{desktop};
    platform::FakeSystem system;
    platform::ScopedSystem scopedSystem{system};
    AdvanceProgramFolder folder;
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
};

TEST_F(AdvanceApply, TheTickedBoxesActionsRunAndTheirMessageIsShown)
{
    advance* window = open();
    ASSERT_NE(window, nullptr);
    const QString message = apply(window, {2, 3, 5});
    // Boxes 3 and 5 give one call holding both actions; box 2 adds only its line to the message.
    EXPECT_EQ(system.reclaimCalls(),
              (std::vector<std::vector<ReclaimAction>>{{ReclaimAction::DropKernelObjects, ReclaimAction::CompactMemory}}));
    EXPECT_EQ(message, QStringLiteral("Cache L2 : aucun réglage possible sur ce système\n"
                                      "Mémoire du noyau : 0 Mo libérés\nMémoire compactée"));
    QMessageBox* box = shownMessage();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), message);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_FALSE(box->isModal());
    EXPECT_TRUE(window->findChild<QAbstractButton*>(QStringLiteral("PelmarCmd1"))->isEnabled());
    // Box 1 was cleared by apply(), so nothing is left to do at quit.
    EXPECT_FALSE(tweaks::swapAtQuitArmed());
}

TEST_F(AdvanceApply, AWindowClosedDuringTheRunStillGetsItsMessageShown)
{
    QPointer<advance> window = open();
    ASSERT_NE(window, nullptr);
    // With box 1 off, box 4 alone runs and its text opens the message.
    window->PelmarCB1(1)->setChecked(false);
    window->PelmarCB1(4)->setChecked(true);
    window->findChild<QAbstractButton*>(QStringLiteral("PelmarCmd1"))->click();
    window->close();
    // Deferred deletions are delivered here by hand, so that any deletion the closing posted
    // happens before the message is awaited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer waited;
    waited.start();
    while (!shownMessage() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_TRUE(shownMessage()->text().startsWith(QStringLiteral("Caches du système :")));
    // Deleted here so that a later shownMessage() cannot find it.
    delete shownMessage();
}

} // namespace
