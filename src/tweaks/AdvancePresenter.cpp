#include "AdvancePresenter.h"

#include "lang/RunTimeTexts.h"
#include "platform/System.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace tweaks {

namespace {

// The kernel actions of an "&Appliquer" run here, off the interface thread; the program's
// end waits for them. One at a time, whichever window started it.
std::thread s_worker;
std::atomic<bool> s_working{false};
// Whether the worker's actions are over, its end posted; the end's wait is bounded by it.
std::mutex s_endMutex;
std::condition_variable s_ended;
bool s_workerDone = true;
// The run at work ticked the swap at quit: it is armed only once the run is over.
std::atomic<bool> s_runTicksSwap{false};

void workerDone()
{
    {
        const std::lock_guard lock(s_endMutex);
        s_workerDone = true;
    }
    s_ended.notify_all();
}

platform::ReclaimRun failedRun(const std::string& detail)
{
    return {platform::ReclaimRun::Status::HelperFailed, {}, detail};
}

// The actions of `plan`; what the system throws (no memory left) is a run that failed, told
// as any other.
platform::ReclaimRun reclaimOrFail(platform::System& system, const ReclaimPlan& plan)
{
    try {
        return system.reclaim(plan.now);
    } catch (const std::exception& e) {
        return failedRun(std::string("the actions threw: ") + e.what());
    }
}

bool waitForTheWorker(std::chrono::milliseconds bound)
{
    std::unique_lock lock(s_endMutex);
    return s_ended.wait_for(lock, bound, [] { return s_workerDone; });
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// An ended run, on the interface thread: the swap armed if it says so, the lines logged.
// Returns the message.
std::string settle(AdvanceHost& host, const ReclaimOutcome& outcome)
{
    if (outcome.armSwap)
        armSwapAtQuit();
    for (const std::string& line : outcome.lines)
        host.log("advanced actions: " + line);
    return joinLines(outcome.lines);
}

} // namespace

AdvancePresenter::AdvancePresenter(AdvanceView& view, AdvanceHost& host, platform::System& system,
                                   WorkerStart startWorker)
    : m_view(view),
      m_host(host),
      m_system(system),
      m_startWorker(startWorker ? std::move(startWorker)
                                : [](std::function<void()> work) { return std::thread(std::move(work)); }),
      m_self(std::make_shared<AdvancePresenter*>(this))
{
}

AdvancePresenter::~AdvancePresenter()
{
    *m_self = nullptr;
}

void AdvancePresenter::load(const std::string& programFolder)
{
    m_view.translateAtLoad(programFolder);
}

// The ticked boxes' actions: the L2 line and the swap's arming at once, the kernel actions
// on a worker (the helper may ask for a password and take seconds), then one message.
void AdvancePresenter::PelmarCmd1_Click()
{
    OptionTicks ticks{};
    for (int index = 0; index < kOptionCount; ++index)
        ticks[static_cast<std::size_t>(index)] = m_view.isTicked(index);
    const ReclaimPlan plan = planReclaim(ticks, m_system.reclaimOptions());
    if (plan.now.empty()) {
        if (plan.l2Cache || plan.swapAtQuit)
            finishApply(reclaimOutcome(plan, {}));
        return;
    }
    if (s_working.exchange(true)) {
        m_view.showMessage(lang::text(lang::Text::ReclaimTitle), lang::text(lang::Text::ReclaimBusy));
        return;
    }
    if (s_worker.joinable())
        s_worker.join();
    m_view.setApplyBusy(true);
    {
        const std::lock_guard lock(s_endMutex);
        s_workerDone = false;
    }
    s_runTicksSwap = plan.swapAtQuit;
    // The worker hands back the plain run; the interface thread words it, the text table
    // being the interface thread's alone. The swap is armed here already: the program's end
    // may come before the interface thread takes the run back.
    try {
        s_worker = m_startWorker([self = m_self, &host = m_host, &system = m_system, plan] {
            const platform::ReclaimRun run = reclaimOrFail(system, plan);
            if (!run.detail.empty())
                host.log("advanced actions: " + run.detail);
            if (swapArmedBy(plan, run))
                armSwapAtQuit();
            host.post([self, &host, plan, run] {
                s_working = false;
                const ReclaimOutcome outcome = reclaimOutcome(plan, run);
                if (AdvancePresenter* presenter = *self)
                    presenter->finishApply(outcome);
                else
                    host.showMessageAlone(lang::text(lang::Text::ReclaimTitle), settle(host, outcome));
            });
            workerDone();
        });
    } catch (const std::system_error& e) {
        s_working = false;
        workerDone();
        m_host.log(std::string("advanced actions: no worker thread: ") + e.what());
        finishApply(reclaimOutcome(plan, failedRun(e.what())));
    }
}

void AdvancePresenter::finishApply(const ReclaimOutcome& outcome)
{
    const std::string message = settle(m_host, outcome);
    m_view.setApplyBusy(false);
    m_view.showMessage(lang::text(lang::Text::ReclaimTitle), message);
}

// Unload first (the view goes away later), then bring the main window back.
void AdvancePresenter::ReyCommand1_Click()
{
    m_view.closeWindow();
    m_view.showMainWindow();
}

void waitForAdvancedActions()
{
    if (s_worker.joinable())
        s_worker.join();
    std::unique_lock lock(s_endMutex);
    s_ended.wait(lock, [] { return s_workerDone; });
}

// A run that outlasts the bound is ended as far as the system can, left behind, and said so: the end does not hang on a
// password prompt left open, nor does it empty the swap beside a run still at work.
std::string finishAdvancedActions(platform::System& system, std::chrono::milliseconds bound)
{
    if (!waitForTheWorker(bound)) {
        system.endReclaim();
        if (s_worker.joinable())
            s_worker.detach();
        const std::string seconds = std::to_string(std::chrono::ceil<std::chrono::seconds>(bound).count());
        std::fprintf(stderr, "%s\n", lang::text(lang::Text::AdvancedActionsUnfinished, {seconds}).c_str());
        if (swapAtQuitArmed() || s_runTicksSwap)
            std::fprintf(stderr, "%s\n", lang::text(lang::Text::SwapAtQuitNotDone).c_str());
        disarmSwapAtQuit();
        return "advanced actions: still at work after " + seconds + " s, left behind; swap at quit not done";
    }
    waitForAdvancedActions();
    return runSwapAtQuit(system);
}

} // namespace tweaks
