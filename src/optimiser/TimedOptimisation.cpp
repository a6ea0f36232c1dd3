/*
 * Starts optimisation runs on a repeating schedule. configure sets or clears it; timerFired asks
 * it whether a run is due, lets the host's conditions start or skip that run, then arms the timer
 * again. RunSchedule reads no clock and works from the times passed to it.
 */
#include "TimedOptimisation.h"

#include <utility>

namespace optimiser {

TimedRun decideTimedRun(const RunConditions& conditions)
{
    if (conditions.runInProgress)
        return TimedRun::SkippedRunning;
    if (conditions.windowDisabled)
        return TimedRun::SkippedDisabled;
    if (conditions.advancedOpen)
        return TimedRun::SkippedAdvanced;
    return TimedRun::Started;
}

void RunSchedule::start(std::chrono::minutes every, TimePoint now)
{
    m_every = every;
    m_next = now + every;
}

void RunSchedule::stop()
{
    m_next.reset();
}

bool RunSchedule::fire(TimePoint now)
{
    if (!m_next || now < *m_next)
        return false;
    *m_next += m_every;
    // Missed periods are dropped, not made up: with a 10-minute period due at 0, a call at 25
    // moves the due time to 10, then to 35.
    if (*m_next <= now)
        m_next = now + m_every;
    return true;
}

std::optional<std::chrono::milliseconds> RunSchedule::untilNext(TimePoint now) const
{
    if (!m_next)
        return std::nullopt;
    if (*m_next <= now)
        return std::chrono::milliseconds(0);
    // Rounded up, so that a timer armed for it never comes before the time.
    return std::chrono::ceil<std::chrono::milliseconds>(*m_next - now);
}

TimedOptimisation::TimedOptimisation(TimedRunHost& host, std::function<TimePoint()> now)
    : m_host(host), m_now(std::move(now))
{
}

void TimedOptimisation::configure(bool timed, int minutes)
{
    if (timed && minutes > 0)
        m_schedule.start(std::chrono::minutes(minutes), m_now());
    else
        m_schedule.stop();
    arm();
}

TimedRun TimedOptimisation::timerFired()
{
    TimedRun result = TimedRun::NotDue;
    // fire has already moved the due time on, so a skipped run waits for the next one.
    if (m_schedule.fire(m_now())) {
        result = decideTimedRun(m_host.runConditions());
        if (result == TimedRun::Started)
            m_host.startTimedRun();
    }
    // Armed after an early call too, for the time still left.
    arm();
    return result;
}

void TimedOptimisation::arm()
{
    if (const auto delay = m_schedule.untilNext(m_now()))
        m_host.armScheduleTimer(*delay);
    else
        m_host.stopScheduleTimer();
}

} // namespace optimiser
