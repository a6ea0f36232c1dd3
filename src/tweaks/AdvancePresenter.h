#pragma once

#include "tweaks/AdvanceView.h"
#include "tweaks/AdvancedActions.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {
class System;
}

namespace tweaks {

// What the advanced window's work needs of its front-end besides the window: the kernel
// actions run on a worker thread, whose end comes back to the interface thread, and the
// window may be gone by then.
class AdvanceHost {
public:
    virtual ~AdvanceHost() = default;
    // Runs `routine` later on the interface thread; called from the worker.
    virtual void post(std::function<void()> routine) = 0;
    // The message of a run whose window closed meanwhile: shown alone, not modal.
    virtual void showMessageAlone(const std::string& title, const std::string& text) = 0;
    // A diagnostic the user never sees; called from either thread.
    virtual void log(const std::string& line) = 0;
};

// The advanced window's behaviour: the load, "&Appliquer" (the ticked boxes' actions, one
// run at a time whichever window started it, the swap armed for the quit, one message)
// and "&Fermer". The host and the system outlive every run.
class AdvancePresenter {
public:
    static constexpr int kOptionCount = 6;

    // Starts the worker of a run; a failure throws std::system_error, as std::thread does.
    using WorkerStart = std::function<std::thread(std::function<void()>)>;

    AdvancePresenter(AdvanceView& view, AdvanceHost& host, platform::System& system, WorkerStart startWorker = {});
    ~AdvancePresenter();
    AdvancePresenter(const AdvancePresenter&) = delete;
    AdvancePresenter& operator=(const AdvancePresenter&) = delete;

    void load(const std::string& programFolder);
    void PelmarCmd1_Click();
    void ReyCommand1_Click();

private:
    void finishApply(const ReclaimOutcome& outcome);

    AdvanceView& m_view;
    AdvanceHost& m_host;
    platform::System& m_system;
    WorkerStart m_startWorker;
    // The worker's way back to this presenter, cleared when it goes away.
    std::shared_ptr<AdvancePresenter*> m_self;
};

// Waits for an "&Appliquer" still at work; its end is then posted to the host.
void waitForAdvancedActions();
// How long the program's end waits for a run still at work (its helper may be asking for a
// password).
inline constexpr std::chrono::milliseconds kEndWait{10000};
// At the program's end: waits for a run still at work, at most `bound`, then empties the
// swap if a run armed it (see runSwapAtQuit). A run still at work then is ended as far as
// the system can (System::endReclaim), left behind, and the swap not emptied, both said on
// standard error. Returns what happened, for the log.
std::string finishAdvancedActions(platform::System& system, std::chrono::milliseconds bound = kEndWait);

} // namespace tweaks
