#include "OptimisationRun.h"

#include "lang/RunTimeTexts.h"
#include "runtime/RunTimeError.h"

#include <algorithm>
#include <utility>

namespace optimiser {

namespace {

constexpr std::int64_t kBytesPerMebibyte = std::int64_t(1) << 20;

// The progress figure: the number behind its sign place, a blank when it is not negative.
std::string signPlaced(int value)
{
    return std::string(value >= 0 ? " " : "") + std::to_string(value);
}

} // namespace

std::string OptimisationRun::Caption::render() const
{
    return lang::text(text, {figure});
}

void OptimisationRun::show(const Caption& caption)
{
    m_caption = caption;
    m_display.setProgressCaption(caption.render());
}

void OptimisationRun::retranslate()
{
    if (m_caption)
        m_display.setProgressCaption(m_caption->render());
}

OptimisationRun::OptimisationRun(RunDisplay& display, MemoryBlock& block) : m_display(display), m_block(block) {}

std::optional<std::int64_t> OptimisationRun::start(const std::string& separator, const MemoryRoom& room)
{
    // A second block on top of the first is what drives a machine into the out-of-memory
    // killer: while one is being made, held or given back, the click does nothing.
    if (holdsBlock())
        return std::nullopt;

    // A run in progress starts over; what it would have shown is dropped.
    m_awaitingSettle = false;
    m_settling = false;
    m_stepsDone = false;
    m_showingResult = false;
    m_outcome.reset();
    m_display.setProgressCaptionShown(true);
    m_display.setBarValue(0);
    m_before = m_display.sampleMemory();
    std::int64_t bytes = 0;
    try {
        bytes = FillMemory({m_display.totalMegabytesSlot(), m_display.totalBytesSlot(), separator, room, &m_block});
    } catch (const runtime::RunTimeError& e) {
        // Slots that are not numbers: the click came before the first memory tick.
        fail({e.code() == runtime::RunTimeError::TypeMismatch ? lang::Text::OptimisationNotReady
                                                              : lang::Text::OptimisationNoMemory,
              {}},
             e.what());
        return std::nullopt;
    }
    m_phase = Phase::Filling;
    // The graphs go on while the block is written.
    if (std::exchange(m_monitorPaused, false))
        m_display.setMonitorEnabled(true);
    show({lang::Text::OptimisationFilling, "0"});
    m_display.setBarShown(true);
    m_display.startProgressTimer();
    return bytes;
}

void OptimisationRun::fail(const Caption& caption, const std::string& reason)
{
    m_phase = Phase::Idle;
    m_display.repaintAfterError(reason);
    m_display.stopProgressTimer();
    m_display.setBarShown(false);
    if (std::exchange(m_monitorPaused, false))
        m_display.setMonitorEnabled(true);
    showResult(caption);
}

void OptimisationRun::showResult(const Caption& caption)
{
    show(caption);
    m_display.announce(caption.render());
    m_showingResult = true;
    m_display.startSettleWait(kResultShownMs);
}

bool OptimisationRun::tick()
{
    if (m_phase == Phase::Filling) {
        if (!m_block.isWritten()) {
            const std::size_t size = std::max<std::size_t>(1, m_block.size());
            const int percent = int(std::min<std::size_t>(99, m_block.written() * 100 / size));
            m_display.setBarValue(percent);
            show({lang::Text::OptimisationFilling, std::to_string(percent)});
            return false;
        }
        // Written, and held while the window went on: it goes back, and the steps begin.
        m_block.release();
        m_phase = Phase::Stepping;
        m_awaitingSettle = true;
        m_display.startSettleWait(kReleasePollMs);
        m_display.setProgressInterval(interval(m_display.turboTicked(), m_display.optimisedTicked()));
        m_display.setBarValue(0);
    }

    show({lang::Text::OptimisationProgress, signPlaced(m_display.barValue())});
    if (m_display.barValue() < kDone) {
        m_display.setBarValue(m_display.barValue() + kStep);
        m_display.setMonitorEnabled(false);
        m_monitorPaused = true;
    }
    // The bar's own value decides, as it holds it.
    if (m_display.barValue() < kDone)
        return false;
    m_display.setBarShown(false);
    m_display.setMonitorEnabled(true);
    m_monitorPaused = false;
    m_display.stopProgressTimer();
    if (m_phase == Phase::Stepping) {
        m_phase = Phase::Idle;
        m_stepsDone = true;
        showOutcomeWhenReady();
    } else {
        m_display.setProgressCaptionShown(false); // no run: the logo comes back
        m_caption.reset();
    }
    return true;
}

void OptimisationRun::settled()
{
    if (std::exchange(m_showingResult, false)) {
        m_display.setProgressCaptionShown(false);
        m_caption.reset();
        return;
    }
    if (!m_awaitingSettle)
        return;
    if (!m_block.isReleased()) {
        m_display.startSettleWait(kReleasePollMs);
        return;
    }
    if (!std::exchange(m_settling, true)) {
        m_display.startSettleWait(kSettleMs);
        return;
    }
    m_awaitingSettle = false;
    m_settling = false;
    m_outcome = freed(m_before, m_display.sampleMemory());
    showOutcomeWhenReady();
}

void OptimisationRun::showOutcomeWhenReady()
{
    if (!m_stepsDone || !m_outcome)
        return;
    showResult(*m_outcome);
    m_stepsDone = false;
    m_outcome.reset();
}

void OptimisationRun::abandon()
{
    m_block.release();
    m_awaitingSettle = false;
    m_settling = false;
    if (m_phase != Phase::Idle)
        m_display.stopProgressTimer();
    m_phase = Phase::Idle;
}

int OptimisationRun::interval(bool turbo, bool optimised)
{
    if (optimised)
        return kOptimisedIntervalMs;
    return turbo ? kTurboIntervalMs : kDesignIntervalMs;
}

std::string OptimisationRun::progressCaption(int value)
{
    return Caption{lang::Text::OptimisationProgress, signPlaced(value)}.render();
}

OptimisationRun::Caption OptimisationRun::freed(const MemorySample& before, const MemorySample& after)
{
    // Both samples are taken without the block (before it is made, after it went back).
    const std::int64_t given = before.groupUsage && after.groupUsage ? *before.groupUsage - *after.groupUsage
                                                                     : after.free - before.free;
    const std::int64_t gain = std::max<std::int64_t>(0, given) / kBytesPerMebibyte;
    // A block that fitted in what was free took nothing from anyone: "0 Mo" alone would read
    // as a failure.
    if (gain == 0)
        return {lang::Text::OptimisationNothingToFree,
                std::to_string(std::max<std::int64_t>(0, before.available) / kBytesPerMebibyte)};
    return {lang::Text::OptimisationFreed, std::to_string(gain)};
}

std::string OptimisationRun::freedCaption(const MemorySample& before, const MemorySample& after)
{
    return freed(before, after).render();
}

std::string sliderCaption(int value)
{
    return std::to_string(value) + " %";
}

} // namespace optimiser
