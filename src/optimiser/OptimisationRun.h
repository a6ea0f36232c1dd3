#pragma once

#include "FillMemory.h"
#include "MemoryBlock.h"
#include "lang/RunTimeTexts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace optimiser {

// Free and available physical memory at one moment, in bytes (MemFree and MemAvailable on
// Linux): the free figure tells what a run gave back, the available one counts page cache.
// Inside a memory-limited group, what the group uses: there what a run gave back is what
// left the group, whatever the rest of the machine does meanwhile.
struct MemorySample {
    std::int64_t free = 0;
    std::int64_t available = 0;
    std::optional<std::int64_t> groupUsage;
};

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

    // The memory figures now.
    virtual MemorySample sampleMemory() = 0;
    // Calls the run's settled() once `milliseconds` have passed, the window going on
    // meanwhile; a new wait replaces one still running.
    virtual void startSettleWait(int milliseconds) = 0;
    // The outcome of a run as the tray icon's message, when the window is in the tray.
    virtual void announce(const std::string& text) = 0;

    // The click's error path: repaint the window; `reason` is for the debug log only.
    virtual void repaintAfterError(const std::string& reason) = 0;
};

// One optimisation run. The click sizes the block and has it made in the background; the
// ticks of Timer2 show how far its writing has come while the window goes on. Once it is
// written the block is released and the 20 steps play (bar + 5 each tick, monitor paused);
// the memory freed, measured once the system has settled, is then shown in Label14 for
// kResultShownMs, after which the idle look comes back (the logo, Label14 hidden). A run that
// cannot make its block says why, for as long, and plays nothing.
class OptimisationRun {
public:
    static constexpr int kDesignIntervalMs = 100; // Timer2 as designed, and the plain speed
    static constexpr int kTurboIntervalMs = 10;
    static constexpr int kOptimisedIntervalMs = 250;
    static constexpr int kStep = 5;
    static constexpr int kDone = 100;
    // Once the memory is back, the kernel folds its per-processor counts of free pages into
    // its figures within a second.
    static constexpr int kSettleMs = 1000;
    // How often the run looks whether the memory is back yet.
    static constexpr int kReleasePollMs = 50;
    // How long the outcome of a run stays in view.
    static constexpr int kResultShownMs = 10000;

    OptimisationRun(RunDisplay& display, MemoryBlock& block);

    // The click. `separator` is the locale's decimal separator, `room` what memory can
    // really be had at this moment. Returns the block's size in bytes; nullopt when the
    // click was ignored (a block is being made or held) or took its error path.
    std::optional<std::int64_t> start(const std::string& separator, const MemoryRoom& room);

    // One tick of Timer2. Returns true on the tick that completes the 20 steps.
    bool tick();
    // A wait the run asked for has passed: once the memory is back and the system has
    // settled, the memory freed is measured; once its outcome was in view long enough, the
    // idle look returns.
    void settled();
    // The program ends: a block being made or held starts going back at once.
    void abandon();

    // The block is being written: the ticks show how far.
    bool isFilling() const { return m_phase == Phase::Filling; }
    // A block is being made, held or given back: a click now is ignored.
    bool holdsBlock() const { return m_phase == Phase::Filling || !m_block.isReleased(); }

    // After a change of language: the text the run last wrote in Label14, in the new
    // language (before a run the window's own import gives Label14 its text).
    void retranslate();

    // The interval that the mode boxes choose: "Mode optimisé" wins over "Mode Turbo".
    static int interval(bool turbo, bool optimised);
    // The progress text for a bar value: the number behind its sign place, a blank when it
    // is not negative ("Progression du Processus:  45 %").
    static std::string progressCaption(int value);
    // "Libérés : N Mo": the gain in free memory in whole mebibytes; below one, "Rien à
    // libérer : N Mo étaient déjà libres", N the memory available at the click.
    static std::string freedCaption(const MemorySample& before, const MemorySample& after);

private:
    enum class Phase { Idle, Filling, Stepping };

    // A text of Label14: which one, and the figure it shows.
    struct Caption {
        lang::Text text;
        std::string figure;
        std::string render() const;
    };

    static Caption freed(const MemorySample& before, const MemorySample& after);
    void show(const Caption& caption);
    void fail(const Caption& caption, const std::string& reason);
    void showOutcomeWhenReady();
    void showResult(const Caption& caption);

    RunDisplay& m_display;
    MemoryBlock& m_block;
    Phase m_phase = Phase::Idle;
    MemorySample m_before;
    bool m_awaitingSettle = false;
    bool m_settling = false; // the memory is back; the last wait runs
    bool m_stepsDone = false;
    bool m_monitorPaused = false;
    bool m_showingResult = false; // the outcome is in view, until its wait ends
    std::optional<Caption> m_outcome;
    std::optional<Caption> m_caption; // the one Label14 shows, when the run wrote it
};

// The text of the "Mémoire à libérer :" slider, shown in Label17 and as its tool tip: "35 %".
std::string sliderCaption(int value);

} // namespace optimiser
