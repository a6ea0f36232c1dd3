/*
 * Steps a timed optimisation through its schedule with a clock moved by hand, so hours pass
 * without waiting. The fixture is itself the host: configure and timerFired call back into it, and
 * it only records the armed delay and counts the runs. A test moves the clock, fires the timer and
 * compares the result, the run count and the next delay. Nothing fires by itself, so moving the
 * clock has no effect until timerFired is called. The last test asks a RunSchedule directly, with
 * no host.
 */
#include "optimiser/TimedOptimisation.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace optimiser {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand, and a host that records what it was asked.
class TimedRuns : public testing::Test, protected TimedRunHost {
protected:
    TimePoint clock{}; // the epoch of a fake clock
    RunConditions conditions;
    int runs = 0;
    // Empty while no timer is armed. Firing does not clear it here, so after a firing it shows
    // what the code under test last asked for.
    std::optional<std::chrono::milliseconds> armed;
    // Declared last because it holds the fixture as its host and reads clock through the lambda:
    // the fields above are built before it and destroyed after it.
    TimedOptimisation timed{*this, [this] { return clock; }};

    RunConditions runConditions() override { return conditions; }
    void startTimedRun() override { ++runs; }
    void armScheduleTimer(std::chrono::milliseconds delay) override { armed = delay; }
    void stopScheduleTimer() override { armed.reset(); }

    // Moves the clock to the time the timer was armed for, and fires it there.
    TimedRun fireWhenArmed()
    {
        EXPECT_TRUE(armed);
        // With nothing armed the expectation above has failed but the test goes on; the clock then
        // stays put instead of the empty optional throwing.
        clock += armed.value_or(0ms);
        return timed.timerFired();
    }
};

TEST_F(TimedRuns, TheFirstRunComesOneIntervalAfterApplyThenEveryInterval)
{
    timed.configure(true, 45);
    EXPECT_EQ(armed, std::chrono::milliseconds(45min));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(fireWhenArmed(), TimedRun::Started);
        EXPECT_EQ(runs, n);
        EXPECT_EQ(clock, TimePoint{} + n * 45min);
        EXPECT_EQ(armed, std::chrono::milliseconds(45min));
    }
}

TEST_F(TimedRuns, NoTimerWithoutTheAutomaticChoiceOrAfterItIsTakenBack)
{
    timed.configure(false, 45);
    EXPECT_FALSE(armed);
    EXPECT_FALSE(timed.active());
    timed.configure(true, 1);
    EXPECT_TRUE(armed);
    timed.configure(false, 1);
    EXPECT_FALSE(armed);
    // An hour is far past the one-minute interval, so only the choice taken back can explain the
    // refusal below.
    clock += 1h;
    EXPECT_EQ(timed.timerFired(), TimedRun::NotDue); // a tick already queued does nothing
    EXPECT_EQ(runs, 0);
}

TEST_F(TimedRuns, ApplyingAgainStartsTheCountAgain)
{
    timed.configure(true, 10);
    clock += 8min;
    timed.configure(true, 10);
    EXPECT_EQ(armed, std::chrono::milliseconds(10min));
    clock += 5min;
    EXPECT_EQ(timed.timerFired(), TimedRun::NotDue); // 13 minutes from the first Apply, 5 from the last
    // The early firing at 13 minutes armed the 5 that were left, so the run comes at 8 + 10 = 18
    // minutes.
    EXPECT_EQ(fireWhenArmed(), TimedRun::Started);
    EXPECT_EQ(clock, TimePoint{} + 18min);
}

TEST_F(TimedRuns, ATimerThatComesEarlyIsArmedForTheRest)
{
    timed.configure(true, 1);
    clock += 57s;
    EXPECT_EQ(timed.timerFired(), TimedRun::NotDue);
    EXPECT_EQ(armed, std::chrono::milliseconds(3s));
    EXPECT_EQ(fireWhenArmed(), TimedRun::Started);
}

TEST_F(TimedRuns, AFiringThatComesLateKeepsTheRhythmAndMissedRunsAreNotMadeUp)
{
    timed.configure(true, 10);
    clock += 10min + 2s; // a busy moment
    EXPECT_EQ(timed.timerFired(), TimedRun::Started);
    // The next run stays due at 20 minutes and the clock stands at 10 min 2 s, so 9 min 58 s are
    // left.
    EXPECT_EQ(armed, std::chrono::milliseconds(10min - 2s));
    clock += 3h; // a suspended machine
    EXPECT_EQ(timed.timerFired(), TimedRun::Started);
    EXPECT_EQ(runs, 2);
    // The clock is at 3 h 10 min 2 s. One run stands for all that were missed, and the count
    // starts afresh from this firing: a full 10 minutes, not the 9 min 58 s that the old rhythm
    // would leave.
    EXPECT_EQ(armed, std::chrono::milliseconds(10min));
}

TEST_F(TimedRuns, ARunThatFallsDueWhileTheWindowCannotTakeItIsSkippedNotQueued)
{
    // The row with all three obstacles fixes which one is reported: a run in progress comes first.
    const struct {
        const char* what;
        RunConditions conditions;
        TimedRun result;
    } rows[] = {
        {"a run in progress", {true, false, false}, TimedRun::SkippedRunning},
        {"the Boost progress", {false, true, false}, TimedRun::SkippedDisabled},
        {"the advanced window", {false, false, true}, TimedRun::SkippedAdvanced},
        {"all three", {true, true, true}, TimedRun::SkippedRunning},
        {"nothing in the way", {false, false, false}, TimedRun::Started},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        runs = 0;
        // The clock is not set back between rows, so configuring again starts a new interval from
        // wherever it stands.
        timed.configure(true, 5);
        conditions = row.conditions;
        EXPECT_EQ(fireWhenArmed(), row.result);
        // Whatever happened, the next run is one interval later and nothing waits before it.
        EXPECT_EQ(armed, std::chrono::milliseconds(5min));
        // The obstacle is gone a second later. A run that had been queued would start here.
        conditions = {};
        clock += 1s;
        EXPECT_EQ(timed.timerFired(), TimedRun::NotDue);
        EXPECT_EQ(runs, row.result == TimedRun::Started ? 1 : 0);
        EXPECT_EQ(fireWhenArmed(), TimedRun::Started);
    }
}

TEST(Schedule, TheLongestIntervalFitsATimersMilliseconds)
{
    RunSchedule schedule;
    schedule.start(std::chrono::minutes(1440), TimePoint{});
    const auto delay = schedule.untilNext(TimePoint{});
    ASSERT_TRUE(delay);
    // 1440 minutes * 60 * 1000 = 86,400,000 ms, well below the 2,147,483,647 a 32-bit int holds.
    EXPECT_EQ(delay->count(), 86'400'000);
    EXPECT_LT(delay->count(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace optimiser
