#include "lang/RunTimeTexts.h"
#include "optimiser/OptimisationRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace optimiser;

namespace {

// The panel as a record of what the run did to it, in order; the bar holds anything above
// 100 as 100, as the real one does.
struct RecordingDisplay : RunDisplay {
    std::vector<std::string> events;
    int bar = 0;
    bool barShown = false, captionShown = false, monitorEnabled = true, timerRunning = false;
    int interval = OptimisationRun::kDesignIntervalMs;
    std::string caption = "Progression du Processus";
    bool turbo = false, optimised = false;
    std::string megabytesSlot = "512", bytesSlot = "536334336.";

    void setProgressCaptionShown(bool shown) override
    {
        captionShown = shown;
        events.push_back(shown ? "caption shown, logo hidden" : "caption hidden, logo shown");
    }
    void setProgressCaption(const std::string& text) override { caption = text; }
    void setBarShown(bool shown) override
    {
        barShown = shown;
        events.push_back(shown ? "bar shown" : "bar hidden");
    }
    void setBarValue(int value) override
    {
        bar = std::min(value, 100);
        events.push_back("bar " + std::to_string(value));
    }
    int barValue() override { return bar; }
    void setMonitorEnabled(bool enabled) override
    {
        monitorEnabled = enabled;
        events.push_back(enabled ? "monitor on" : "monitor off");
    }
    bool turboTicked() override
    {
        events.push_back("read turbo");
        return turbo;
    }
    bool optimisedTicked() override
    {
        events.push_back("read optimised");
        return optimised;
    }
    std::string totalMegabytesSlot() override { return megabytesSlot; }
    std::string totalBytesSlot() override { return bytesSlot; }
    void startProgressTimer() override
    {
        timerRunning = true;
        events.push_back("timer started");
    }
    void setProgressInterval(int milliseconds) override
    {
        interval = milliseconds;
        events.push_back("interval " + std::to_string(milliseconds));
    }
    void stopProgressTimer() override
    {
        timerRunning = false;
        events.push_back("timer stopped");
    }
    void repaintAfterError(const std::string&) override { events.push_back("repaint"); }
};

// Hands out a token instead of memory and writes its steps into the same record.
struct RecordingAllocator : BlockAllocator {
    std::vector<std::string>& events;
    bool refuse = false;
    std::vector<std::size_t> asked;
    alignas(16) std::byte token[16];

    explicit RecordingAllocator(std::vector<std::string>& e) : events(e) {}
    std::byte* allocate(std::size_t bytes) noexcept override
    {
        asked.push_back(bytes);
        events.push_back("allocate");
        return refuse ? nullptr : token;
    }
    void release(std::byte*, std::size_t) noexcept override { events.push_back("release"); }
    void fill(std::byte*, std::size_t) override { events.push_back("fill"); }
};

struct RunOnAPanel {
    RecordingDisplay display;
    RecordingAllocator allocator{display.events};
    std::function<void()> duringYield;
    OptimisationRun run{display, allocator,
                        [this] {
                            display.events.push_back("yield");
                            if (duringYield)
                                duringYield();
                        },
                        {}};

    std::optional<std::int64_t> click(std::optional<std::int64_t> obtainable = std::nullopt)
    {
        return run.start(".", obtainable);
    }
};

const std::int64_t kPlenty = std::int64_t(4) << 30;

} // namespace

TEST(OptimisationRun, ClickShowsTheProgressThenMakesTheBlockThenSetsTheSpeed)
{
    RunOnAPanel r;
    EXPECT_EQ(r.click(kPlenty), 357556224); // 512 MB: two thirds of the total, two bytes a character
    EXPECT_EQ(r.allocator.asked, std::vector<std::size_t>{357556224});
    EXPECT_EQ(r.display.events, (std::vector<std::string>{
                                    "caption shown, logo hidden", "bar 0", "timer started", "bar shown",
                                    "allocate", "fill", "yield", "release",
                                    "read turbo", "read optimised", "interval 100"}));
    EXPECT_TRUE(r.display.monitorEnabled); // the first tick pauses it, not the click
}

TEST(OptimisationRun, ModeBoxesChooseTheInterval)
{
    const struct { bool turbo, optimised; int interval; } cases[] = {
        {false, false, 100}, {true, false, 10}, {false, true, 250}, {true, true, 250},
    };
    for (const auto& c : cases) {
        RunOnAPanel r;
        r.display.turbo = c.turbo;
        r.display.optimised = c.optimised;
        r.click();
        EXPECT_EQ(r.display.interval, c.interval) << c.turbo << c.optimised;
        EXPECT_EQ(OptimisationRun::interval(c.turbo, c.optimised), c.interval);
    }
}

TEST(OptimisationRun, BoxesAreReadAfterTheYield)
{
    RunOnAPanel r;
    r.duringYield = [&] { r.display.turbo = true; };
    r.click();
    EXPECT_EQ(r.display.interval, 10);
}

TEST(OptimisationRun, ErrorPathRepaintsAndLeavesTheIntervalTheTimerHad)
{
    const struct {
        const char* name;
        std::string megabytes, bytes;
        std::optional<std::int64_t> obtainable;
        bool refuse;
        std::vector<std::string> memoryEvents;
    } cases[] = {
        {"a click before the first memory tick", "", "", std::nullopt, false, {}},
        {"slots in another locale", "512", "536334336,", std::nullopt, false, {}},
        {"nothing beyond the reserve", "512", "536334336.", std::int64_t(1) << 20, false, {}},
        {"the allocation refused", "512", "536334336.", std::nullopt, true, {"allocate", "release"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnAPanel r;
        r.display.megabytesSlot = c.megabytes;
        r.display.bytesSlot = c.bytes;
        r.display.interval = 250; // set by an earlier run
        r.display.turbo = true;
        r.allocator.refuse = c.refuse;
        EXPECT_EQ(r.click(c.obtainable), std::nullopt);
        std::vector<std::string> expected = {"caption shown, logo hidden", "bar 0", "timer started", "bar shown"};
        expected.insert(expected.end(), c.memoryEvents.begin(), c.memoryEvents.end());
        expected.push_back("repaint");
        EXPECT_EQ(r.display.events, expected);
        EXPECT_EQ(r.display.interval, 250);
        EXPECT_TRUE(r.display.timerRunning); // the progress plays all the same
    }
}

TEST(OptimisationRun, TwentyTicksPlayTheProgressWithTheMonitorPausedThenGoIdle)
{
    RunOnAPanel r;
    r.click();
    std::vector<std::string> captions;
    int completions = 0;
    for (int tick = 1; tick <= 20; ++tick) {
        r.display.events.clear();
        const bool done = r.run.tick();
        captions.push_back(r.display.caption);
        completions += done;
        EXPECT_EQ(done, tick == 20) << tick;
        if (tick < 20) {
            EXPECT_EQ(r.display.events, (std::vector<std::string>{"bar " + std::to_string(5 * tick), "monitor off"}));
            EXPECT_FALSE(r.display.monitorEnabled);
        }
    }
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"bar 100", "monitor off", "bar hidden",
                                                          "caption hidden, logo shown", "monitor on",
                                                          "timer stopped"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(captions.front(), "Progression du Processus:  0 %");
    EXPECT_EQ(captions[9], "Progression du Processus:  45 %");
    EXPECT_EQ(captions.back(), "Progression du Processus:  95 %");
    EXPECT_FALSE(r.display.timerRunning);
    EXPECT_TRUE(r.display.monitorEnabled);
}

TEST(OptimisationRun, BarAlreadyFullCompletesOnTheNextTickWithoutAStep)
{
    RunOnAPanel r;
    r.display.bar = 100;
    EXPECT_TRUE(r.run.tick());
    EXPECT_EQ(r.display.caption, "Progression du Processus:  100 %");
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"bar hidden", "caption hidden, logo shown", "monitor on",
                                                          "timer stopped"}));
}

TEST(OptimisationRun, TickDuringTheYieldStepsBeforeTheIntervalIsSet)
{
    RunOnAPanel r;
    r.display.turbo = true;
    r.duringYield = [&] { r.run.tick(); };
    r.click();
    EXPECT_EQ(r.display.bar, 5);
    EXPECT_EQ(r.display.caption, "Progression du Processus:  0 %");
    const auto& e = r.display.events;
    const auto stepAt = std::find(e.begin(), e.end(), "bar 5");
    const auto intervalAt = std::find(e.begin(), e.end(), "interval 10");
    ASSERT_NE(stepAt, e.end());
    EXPECT_LT(stepAt, intervalAt);
}

TEST(OptimisationRun, ClickDuringTheYieldStartsANestedRunHoldingBothBlocks)
{
    RunOnAPanel r;
    bool nested = false;
    r.duringYield = [&] {
        if (!std::exchange(nested, true)) {
            r.display.bar = 40;
            r.click();
        }
    };
    r.click();
    EXPECT_EQ(r.display.bar, 0);
    std::vector<std::string> memory;
    for (const std::string& event : r.display.events)
        if (event == "allocate" || event == "release" || event.rfind("interval", 0) == 0)
            memory.push_back(event);
    EXPECT_EQ(memory, (std::vector<std::string>{"allocate", "allocate", "release", "interval 100", "release",
                                                "interval 100"}));
}

TEST(OptimisationRun, ProgressCaptionWritesTheNumberBehindItsSignPlace)
{
    const struct { int value; const char* caption; } cases[] = {
        {0, "Progression du Processus:  0 %"},
        {45, "Progression du Processus:  45 %"},
        {100, "Progression du Processus:  100 %"},
        {-5, "Progression du Processus: -5 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptimisationRun::progressCaption(c.value), c.caption) << c.value;
}

TEST(OptimisationRun, AChangeOfLanguageRewritesTheProgressTextOfTheLastTick)
{
    RunOnAPanel r;
    r.click();
    r.display.caption = "design text";
    r.run.retranslate(); // before the first tick the window's own import gives the text
    EXPECT_EQ(r.display.caption, "design text");

    for (int tick = 0; tick < 10; ++tick)
        r.run.tick(); // the last one wrote 45 and moved the bar to 50
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nOptimisationProgress=Progress:%1%\r\n"));
    r.run.retranslate();
    lang::resetTexts();
    EXPECT_EQ(r.display.caption, "Progress: 45%");
    EXPECT_EQ(r.display.barValue(), 50);

    r.click(); // a new run starts from its design text again
    r.display.caption = "design text";
    r.run.retranslate();
    EXPECT_EQ(r.display.caption, "design text");
}

TEST(OptimisationRun, SliderCaptionIsItsValueAndAPercentSign)
{
    for (const auto& [value, caption] : {std::pair{35, "35 %"}, std::pair{0, "0 %"}, std::pair{100, "100 %"}})
        EXPECT_EQ(sliderCaption(value), caption);
}
