// The advanced window's behaviour against a recording view: the load, "&Appliquer" with its
// worker, busy state, message and swap armed for the quit, one run at a time, and "&Fermer".
#include "RecordingAdvanceView.h"

#include "lang/ProfileDocument.h"
#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeSystem.h"
#include "tweaks/AdvancedActions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>

namespace {

using platform::ReclaimAction;
using Calls = std::vector<std::string>;

class AdvancePresenterTest : public testing::Test {
protected:
    void SetUp() override { tweaks::disarmSwapAtQuit(); }
    void TearDown() override
    {
        host.settle(); // no work left for the next test
        tweaks::disarmSwapAtQuit();
    }

    void tick(std::initializer_list<int> boxes)
    {
        view.ticks.fill(false);
        for (int box : boxes)
            view.ticks.at(static_cast<std::size_t>(box)) = true;
    }

    platform::FakeSystem system;
    RecordingAdvanceHost host;
    RecordingAdvanceView view;
    std::unique_ptr<tweaks::AdvancePresenter> presenter = std::make_unique<tweaks::AdvancePresenter>(view, host, system);
};

} // namespace

TEST_F(AdvancePresenterTest, LoadTranslatesTheWindowFromTheProgramFolder)
{
    presenter->load("/opt/pelmar");
    EXPECT_EQ(view.calls, Calls{"translate /opt/pelmar"});
    EXPECT_FALSE(tweaks::swapAtQuitArmed()); // box 1 ticked at load arms nothing until Apply
}

TEST_F(AdvancePresenterTest, FermerUnloadsTheWindowThenShowsTheMainWindow)
{
    presenter->ReyCommand1_Click();
    EXPECT_EQ(view.calls, (Calls{"close", "show main"}));
}

TEST_F(AdvancePresenterTest, TheKernelActionsRunOnTheWorkerAndTheWindowIsBusyUntilTheirMessage)
{
    tick({2, 3, 5});
    presenter->PelmarCmd1_Click();
    EXPECT_TRUE(view.busy);
    tweaks::waitForAdvancedActions();
    EXPECT_EQ(system.reclaimCalls(),
              (std::vector<std::vector<ReclaimAction>>{{ReclaimAction::DropKernelObjects, ReclaimAction::CompactMemory}}));
    EXPECT_TRUE(view.messages.empty()); // the end comes back through the interface thread

    host.settle();
    EXPECT_EQ(view.calls, (Calls{"busy", "idle", "message"}));
    EXPECT_EQ(view.messageTitle, lang::text(lang::Text::ReclaimTitle));
    EXPECT_EQ(view.messages, Calls{"Cache L2 : aucun réglage possible sur ce système\n"
                                   "Mémoire du noyau : 0 Mo libérés\nMémoire compactée"});
    EXPECT_FALSE(tweaks::swapAtQuitArmed());
}

TEST_F(AdvancePresenterTest, TheBoxesTakeTheActionsOfTheSystemsOwnTable)
{
    system.options = &platform::kWindowsReclaimOptions;
    tick({1, 4, 5});
    presenter->PelmarCmd1_Click();
    tweaks::waitForAdvancedActions();
    EXPECT_EQ(system.reclaimCalls(), (std::vector<std::vector<ReclaimAction>>{
                                         {ReclaimAction::ClearPageFileAtShutdown, ReclaimAction::PurgeSystemCaches}}));
    host.settle();
    EXPECT_EQ(view.messages, Calls{"Fichier d'échange : Windows le videra à chaque arrêt\n"
                                   "Cache du système et pages en attente : 0 Mo libérés\n"
                                   "Accès rapide à la mémoire : Windows n'a aucun réglage de ce genre"});
    EXPECT_FALSE(tweaks::swapAtQuitArmed());
}

TEST_F(AdvancePresenterTest, BoxesWithNoActionNowAnswerAtOnceWithoutTheWorker)
{
    struct Case {
        const char* what;
        std::initializer_list<int> boxes;
        const char* messageStart; // nullptr: no message at all
        bool armed;
    };
    const Case cases[] = {
        {"the boxes as loaded", {1}, "Fichier d'échange : vidé à la fermeture", true},
        {"the L2 cache alone", {2}, "Cache L2 : aucun réglage possible sur ce système", false},
        {"nothing ticked", {}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = RecordingAdvanceView{};
        tweaks::disarmSwapAtQuit();
        tick(c.boxes);
        presenter->PelmarCmd1_Click();
        if (c.messageStart) {
            ASSERT_EQ(view.messages.size(), 1u);
            EXPECT_EQ(view.messages.front().rfind(c.messageStart, 0), 0u) << view.messages.front();
        } else {
            EXPECT_TRUE(view.calls.empty());
        }
        EXPECT_EQ(tweaks::swapAtQuitArmed(), c.armed);
        EXPECT_FALSE(view.busy);
    }
    EXPECT_TRUE(system.reclaimCalls().empty());
}

TEST_F(AdvancePresenterTest, ARefusedAuthenticationSaysSoAloneAndArmsNothing)
{
    system.reclaimAnswer.status = platform::ReclaimRun::Status::Refused;
    tick({0, 1});
    presenter->PelmarCmd1_Click();
    host.settle();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages.front().rfind("Droits d'administrateur refusés", 0), 0u) << view.messages.front();
    EXPECT_EQ(view.messages.front().find('\n'), std::string::npos);
    EXPECT_FALSE(tweaks::swapAtQuitArmed());
}

TEST_F(AdvancePresenterTest, WhileARunIsAtWorkAnotherWindowsAppliquerSaysSoAndDoesNothingMore)
{
    RecordingAdvanceView otherView;
    tweaks::AdvancePresenter other(otherView, host, system);
    tick({4});
    otherView.ticks = view.ticks;
    presenter->PelmarCmd1_Click();
    tweaks::waitForAdvancedActions(); // the actions ran, their end not yet back
    other.PelmarCmd1_Click();
    EXPECT_EQ(system.reclaimCalls().size(), 1u);
    EXPECT_EQ(otherView.calls, Calls{"message"});
    EXPECT_EQ(otherView.messages, Calls{lang::text(lang::Text::ReclaimBusy)});
    EXPECT_FALSE(otherView.busy);

    host.settle();
    EXPECT_EQ(view.messages.size(), 1u);
    otherView = RecordingAdvanceView{};
    otherView.ticks = view.ticks;
    other.PelmarCmd1_Click(); // the run is over: the next one starts
    host.settle();
    EXPECT_EQ(system.reclaimCalls().size(), 2u);
    EXPECT_EQ(otherView.messages.size(), 1u);
}

TEST_F(AdvancePresenterTest, AWindowGoneDuringTheRunStillGetsItsMessageShownAloneAndTheSwapArmed)
{
    tick({1, 4});
    presenter->PelmarCmd1_Click();
    presenter.reset();
    host.settle();
    ASSERT_EQ(host.aloneMessages.size(), 1u);
    EXPECT_NE(host.aloneMessages.front().find("Caches du système :"), std::string::npos) << host.aloneMessages.front();
    EXPECT_TRUE(tweaks::swapAtQuitArmed());
}

// The worker never reads the text table: a change of language on the interface thread while
// it runs is no race (the thread sanitizer's build runs this), and the message is worded in
// the language in force when the run's end comes back.
TEST_F(AdvancePresenterTest, ALanguageChangeWhileTheWorkerRunsIsWhatTheMessageSays)
{
    const lang::ProfileDocument english = lang::ProfileDocument::parse("[Texts]\nReclaimCompacted=Memory compacted\n");
    tick({5});
    presenter->PelmarCmd1_Click();
    for (int change = 0; change < 200; ++change) {
        lang::loadTexts(english);
        lang::resetTexts();
    }
    lang::loadTexts(english);
    host.settle();
    lang::resetTexts();
    EXPECT_EQ(view.messages, Calls{"Memory compacted"});
}

// The end of the program comes before the interface thread took the run back: the swap the
// run armed is armed all the same, and emptied at the end.
TEST_F(AdvancePresenterTest, TheSwapArmedByARunWhoseEndNeverCameBackIsEmptiedAtTheEnd)
{
    tick({1, 4});
    presenter->PelmarCmd1_Click();
    tweaks::waitForAdvancedActions();
    EXPECT_TRUE(tweaks::swapAtQuitArmed());
    EXPECT_NE(tweaks::finishAdvancedActions(system), "swap at quit: not armed");
}

namespace {

// A helper that waits, as one asking for a password does, until the test lets it go.
class WaitingHelperSystem : public platform::FakeSystem {
public:
    platform::ReclaimRun reclaim(std::span<const ReclaimAction> actions) override
    {
        std::unique_lock lock(m_mutex);
        m_letGo.wait(lock, [this] { return m_free; });
        return FakeSystem::reclaim(actions);
    }
    void letGo()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_free = true;
        }
        m_letGo.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_letGo;
    bool m_free = false;
};

} // namespace

TEST_F(AdvancePresenterTest, TheEndWaitsForASlowHelperOnlySoLongAndSaysTheSwapIsNotEmptied)
{
    WaitingHelperSystem slow;
    tweaks::AdvancePresenter waiting(view, host, slow);
    tick({1, 4}); // the swap at quit ticked with the actions now
    waiting.PelmarCmd1_Click();
    EXPECT_FALSE(tweaks::swapAtQuitArmed());

    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const std::string done = tweaks::finishAdvancedActions(slow, std::chrono::milliseconds(50));
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_NE(said.find(lang::text(lang::Text::AdvancedActionsUnfinished, {"1"})), std::string::npos) << said;
    EXPECT_NE(said.find(lang::text(lang::Text::SwapAtQuitNotDone)), std::string::npos) << said;
    EXPECT_NE(done.find("swap at quit not done"), std::string::npos) << done;
    EXPECT_EQ(slow.endReclaimCalls, 1);

    slow.letGo();
    host.settle();
    EXPECT_EQ(slow.reclaimCalls().size(), 1u) << "no swap emptied beside the run left behind";
}

namespace {

// Actions that throw, as a helper's client does when no memory is left.
class ThrowingSystem : public platform::FakeSystem {
public:
    platform::ReclaimRun reclaim(std::span<const ReclaimAction>) override { throw std::bad_alloc(); }
};

} // namespace

// No thread to be had, or a worker that throws: the window is told what failed, as for any
// helper that gave nothing, and its next "&Appliquer" starts a run again.
TEST_F(AdvancePresenterTest, AWorkerThatCannotStartOrThrowsEndsInTheFailedHelpersMessage)
{
    const auto noThread = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    ThrowingSystem throwing;
    struct Case {
        const char* what;
        platform::System& system;
        tweaks::AdvancePresenter::WorkerStart start;
    };
    const Case cases[] = {{"no thread", system, noThread}, {"the actions throw", throwing, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = RecordingAdvanceView{};
        tweaks::AdvancePresenter failing(view, host, c.system, c.start);
        tick({4});
        failing.PelmarCmd1_Click();
        host.settle();
        EXPECT_FALSE(view.busy);
        EXPECT_EQ(view.messages, Calls{lang::text(lang::Text::ReclaimHelperFailed)});
    }
    view = RecordingAdvanceView{};
    tick({4});
    presenter->PelmarCmd1_Click();
    host.settle();
    EXPECT_EQ(system.reclaimCalls().size(), 1u);
    EXPECT_EQ(view.messages.size(), 1u);
}
