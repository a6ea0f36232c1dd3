#include "AdvancePresenter.h"

#include "lang/RunTimeTexts.h"
#include "platform/System.h"

#include <atomic>
#include <thread>

namespace tweaks {

namespace {

// The kernel actions of an "&Appliquer" run here, off the interface thread; the program's
// end waits for them. One at a time, whichever window started it.
std::thread s_worker;
std::atomic<bool> s_working{false};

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

AdvancePresenter::AdvancePresenter(AdvanceView& view, AdvanceHost& host, platform::System& system)
    : m_view(view), m_host(host), m_system(system), m_self(std::make_shared<AdvancePresenter*>(this))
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
    if (s_working.exchange(true))
        return;
    if (s_worker.joinable())
        s_worker.join();
    m_view.setApplyBusy(true);
    // The worker hands back the plain run; the interface thread words it, the text table
    // being the interface thread's alone.
    s_worker = std::thread([self = m_self, &host = m_host, &system = m_system, plan] {
        const platform::ReclaimRun run = system.reclaim(plan.now);
        if (!run.detail.empty())
            host.log("advanced actions: " + run.detail);
        host.post([self, &host, plan, run] {
            s_working = false;
            const ReclaimOutcome outcome = reclaimOutcome(plan, run);
            if (AdvancePresenter* presenter = *self)
                presenter->finishApply(outcome);
            else
                host.showMessageAlone(lang::text(lang::Text::ReclaimTitle), settle(host, outcome));
        });
    });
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
}

std::string finishAdvancedActions(platform::System& system)
{
    waitForAdvancedActions();
    return runSwapAtQuit(system);
}

} // namespace tweaks
