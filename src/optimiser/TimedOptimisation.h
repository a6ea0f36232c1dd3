#pragma once

// The "Optimisez chaque N Min" runs: one optimisation run every N minutes, the first one
// interval after Apply or start. A run that falls due while the window cannot take it (a
// run still in progress, the window disabled by the Boost panel's progress, the advanced
// window open) is skipped, not queued: the next comes at its own time. Plain C++ with an
// injected clock; the window arms one timer with what this asks for.

#include <chrono>
#include <functional>
#include <optional>

namespace optimiser {

using TimePoint = std::chrono::steady_clock::time_point;

// What the window is doing when a timed run falls due.
struct RunConditions {
    bool runInProgress = false;
    bool windowDisabled = false;
    bool advancedOpen = false;
};

enum class TimedRun {
    NotDue,            // the timer came early: it is armed again for the rest
    Started,
    SkippedRunning,    // a run was still in progress
    SkippedDisabled,   // the window was disabled for the Boost progress
    SkippedAdvanced,   // the advanced window was open
};

TimedRun decideTimedRun(const RunConditions& conditions);

// The due times alone.
class RunSchedule {
public:
    // The first run one interval after `now`.
    void start(std::chrono::minutes every, TimePoint now);
    void stop();
    bool active() const { return m_next.has_value(); }
    std::optional<TimePoint> nextDue() const { return m_next; }

    // The timer has fired: true when a run is due. The next one is an interval after the
    // time that came due; when more than one went by unseen (a suspended machine), an
    // interval after now: missed runs are not made up.
    bool fire(TimePoint now);
    // Time left until the next run (zero when due); nullopt when stopped.
    std::optional<std::chrono::milliseconds> untilNext(TimePoint now) const;

private:
    std::chrono::minutes m_every{0};
    std::optional<TimePoint> m_next;
};

// What the window does for the timed runs.
class TimedRunHost {
public:
    virtual ~TimedRunHost() = default;
    virtual RunConditions runConditions() = 0;
    virtual void startTimedRun() = 0; // the run of a click on "&Optimisez"
    // One single-shot timer: armed for `delay` (replacing an earlier arming), or stopped.
    virtual void armScheduleTimer(std::chrono::milliseconds delay) = 0;
    virtual void stopScheduleTimer() = 0;
};

class TimedOptimisation {
public:
    TimedOptimisation(TimedRunHost& host, std::function<TimePoint()> now);

    // From the applied choices: runs every `minutes` when `timed`, none otherwise. Starts
    // the count again.
    void configure(bool timed, int minutes);
    bool active() const { return m_schedule.active(); }
    // The host's timer has fired.
    TimedRun timerFired();

private:
    void arm();

    TimedRunHost& m_host;
    std::function<TimePoint()> m_now;
    RunSchedule m_schedule;
};

} // namespace optimiser
