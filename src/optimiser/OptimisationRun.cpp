#include "OptimisationRun.h"

#include "lang/RunTimeTexts.h"
#include "runtime/RunTimeError.h"

#include <utility>

namespace optimiser {

OptimisationRun::OptimisationRun(RunDisplay& display, BlockAllocator& allocator, std::function<void()> yield,
                                 std::function<void(bool)> busy)
    : m_display(display), m_allocator(allocator), m_yield(std::move(yield)), m_busy(std::move(busy))
{
}

std::optional<std::int64_t> OptimisationRun::start(const std::string& separator, std::optional<std::int64_t> obtainable)
{
    m_captionValue.reset(); // Label14 shows its design text until the first tick
    try {
        m_display.setProgressCaptionShown(true);
        m_display.setBarValue(0);
        // Started before the fill: its first tick may come during the fill's yield.
        m_display.startProgressTimer();
        m_display.setBarShown(true);

        const FillContext context{m_display.totalMegabytesSlot(), m_display.totalBytesSlot(), separator, obtainable,
                                  &m_allocator, m_yield, m_busy};
        const std::int64_t bytes = FillMemory(context);

        // The boxes are read after the yield, which may have changed them.
        const bool turbo = m_display.turboTicked();
        const bool optimised = m_display.optimisedTicked();
        m_display.setProgressInterval(interval(turbo, optimised));
        return bytes;
    } catch (const runtime::RunTimeError& e) {
        m_display.repaintAfterError(e.what());
        return std::nullopt;
    }
}

bool OptimisationRun::tick()
{
    m_captionValue = m_display.barValue();
    m_display.setProgressCaption(progressCaption(*m_captionValue));
    if (m_display.barValue() < kDone) {
        m_display.setBarValue(m_display.barValue() + kStep);
        m_display.setMonitorEnabled(false);
    }
    // The bar's own value decides, as it holds it.
    if (m_display.barValue() < kDone)
        return false;
    m_display.setBarShown(false);
    m_display.setProgressCaptionShown(false);
    m_display.setMonitorEnabled(true);
    m_display.stopProgressTimer();
    return true;
}

void OptimisationRun::retranslate()
{
    if (m_captionValue)
        m_display.setProgressCaption(progressCaption(*m_captionValue));
}

int OptimisationRun::interval(bool turbo, bool optimised)
{
    if (optimised)
        return kOptimisedIntervalMs;
    return turbo ? kTurboIntervalMs : kDesignIntervalMs;
}

std::string OptimisationRun::progressCaption(int value)
{
    return lang::text(lang::Text::OptimisationProgress, {std::string(value >= 0 ? " " : "") + std::to_string(value)});
}

std::string sliderCaption(int value)
{
    return std::to_string(value) + " %";
}

} // namespace optimiser
