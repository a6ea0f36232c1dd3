#pragma once

#include "FillMemory.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace optimiser {

// What an optimisation run shows and reads on the "Optimisation :" panel. The main window
// implements it over its controls; the tests over a recording double.
class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    // Label14 shown with the logo (Image3, Shape1) hidden, or the other way round.
    virtual void setProgressCaptionShown(bool shown) = 0;
    virtual void setProgressCaption(const std::string& caption) = 0; // Label14
    virtual void setBarShown(bool shown) = 0;                        // Bar
    virtual void setBarValue(int value) = 0;                         // Bar.Value
    virtual int barValue() = 0;
    virtual void setMonitorEnabled(bool enabled) = 0; // aiMemCpu1.Enabled
    virtual bool turboTicked() = 0;                   // Rey4 in its checked state
    virtual bool optimisedTicked() = 0;               // Reybox3 in its checked state
    virtual std::string totalMegabytesSlot() = 0;     // Timer1.Tag
    virtual std::string totalBytesSlot() = 0;         // Bar.Tag

    // Timer2. Starting a running timer changes nothing: it keeps its interval and its phase.
    virtual void startProgressTimer() = 0;
    virtual void setProgressInterval(int milliseconds) = 0;
    virtual void stopProgressTimer() = 0;

    // The click's error path: repaint the window; `reason` is for the debug log only.
    virtual void repaintAfterError(const std::string& reason) = 0;
};

// One optimisation run: the click of "&Optimisez" makes, writes and releases the block and
// sets the progress speed; each tick of Timer2 then moves the bar by 5 until 100, with the
// monitor paused, and puts the panel back in its idle state.
class OptimisationRun {
public:
    static constexpr int kDesignIntervalMs = 100; // Timer2 as designed, and the plain speed
    static constexpr int kTurboIntervalMs = 10;
    static constexpr int kOptimisedIntervalMs = 250;
    static constexpr int kStep = 5;
    static constexpr int kDone = 100;

    // The block comes from `allocator`; `yield` runs once while it is held; `busy` shows the
    // busy cursor while it is written (both may be empty).
    OptimisationRun(RunDisplay& display, BlockAllocator& allocator, std::function<void()> yield,
                    std::function<void(bool busy)> busy);

    // The click. `separator` is the locale's decimal separator, `obtainable` what memory can
    // really be had at this moment. Returns the block's size in bytes; nullopt when the click
    // took its error path (the progress then plays at the interval the timer already had).
    std::optional<std::int64_t> start(const std::string& separator, std::optional<std::int64_t> obtainable);

    // One tick of Timer2. Returns true on the tick that completes the run.
    bool tick();

    // After a change of language: the progress text the last tick wrote, in the new
    // language (before the first tick the window's own import gives Label14 its text).
    void retranslate();

    // The interval that the mode boxes choose: "Mode optimisé" wins over "Mode Turbo".
    static int interval(bool turbo, bool optimised);
    // The progress text for a bar value: the number behind its sign place, a blank when it
    // is not negative ("Progression du Processus:  45 %").
    static std::string progressCaption(int value);

private:
    RunDisplay& m_display;
    BlockAllocator& m_allocator;
    std::function<void()> m_yield;
    std::function<void(bool)> m_busy;
    std::optional<int> m_captionValue; // the bar value of the progress text last written
};

// The text of the "Mémoire à libérer :" slider, shown in Label17 and as its tool tip: "35 %".
std::string sliderCaption(int value);

} // namespace optimiser
