/*
 * Plays the optimisation run against a recording panel and a fake memory block, so no memory is
 * filled and no real time passes. A click samples the memory, has the block made and starts the
 * timer; ticks follow the writing, give the block back once it is written and then play twenty
 * steps. The waits that the run asks for end when a test calls settled(), which leads to the
 * second sample. The outcome needs both the last step and that sample, and the tests bring them
 * about in either order.
 */
#include "lang/ProfileDocument.h"
#include "lang/RunTimeTexts.h"
#include "optimiser/OptimisationRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace optimiser;

namespace {

constexpr std::int64_t MiB = std::int64_t(1) << 20;

// The panel as a record of what the run did to it, in order; the bar holds anything above
// 100 as 100, as the real one does.
struct RecordingDisplay : RunDisplay {
    // FakeBlock writes to this list too, so the order of panel calls and block calls can be
    // compared in one sequence.
    std::vector<std::string> events;
    int bar = 0;
    bool barShown = false, captionShown = false, monitorEnabled = true, timerRunning = false;
    int interval = OptimisationRun::kDesignIntervalMs;
    std::string caption = "Progression du Processus";
    bool turbo = false, optimised = false;
    // Text, as the run reads it from the panel. The point at the end belongs to the accepted form:
    // with a comma in its place the run reports that the measures are not ready.
    std::string megabytesSlot = "512", bytesSlot = "536334336.";
    std::vector<MemorySample> samples{{100 * MiB, 300 * MiB}}; // handed out in turn, the last one repeated
    // Calls so far: 1 after the click, 2 once the freed memory has been measured.
    std::size_t sampled = 0;
    // Waits are only noted here; a test ends one by calling settled().
    std::vector<int> settleWaits;
    // Kept apart from the events, so the expected event lists do not mention announcements.
    std::vector<std::string> announced;

    void setProgressCaptionShown(bool shown) override
    {
        captionShown = shown;
        events.push_back(shown ? "caption shown, logo hidden" : "caption hidden, logo shown");
    }
    void setProgressCaption(const std::string& text) override
    {
        caption = text;
        events.push_back("caption \"" + text + "\"");
    }
    void setBarShown(bool shown) override
    {
        barShown = shown;
        events.push_back(shown ? "bar shown" : "bar hidden");
    }
    void setBarValue(int value) override
    {
        bar = std::min(value, 100);
        // The record keeps the value as it was given, while the bar holds the limited one.
        events.push_back("bar " + std::to_string(value));
    }
    int barValue() override { return bar; }
    void setMonitorEnabled(bool enabled) override
    {
        monitorEnabled = enabled;
        events.push_back(enabled ? "monitor on" : "monitor off");
    }
    bool turboTicked() override { return turbo; }
    bool optimisedTicked() override { return optimised; }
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
    MemorySample sampleMemory() override
    {
        events.push_back("sample");
        // The count goes on past the end while the index stops at the last sample. The list must
        // not be empty, since size() - 1 would then wrap round.
        return samples[std::min(sampled++, samples.size() - 1)];
    }
    void startSettleWait(int milliseconds) override
    {
        settleWaits.push_back(milliseconds);
        events.push_back("settle wait");
    }
    void announce(const std::string& text) override { announced.push_back(text); }
    void repaintAfterError(const std::string&) override { events.push_back("repaint"); }
};

// Holds no memory: the test says how far its writing has come, and when a block given
// back is back.
struct FakeBlock : MemoryBlock {
    // Refers to the display's list, so the display must be built before the block and outlive it.
    std::vector<std::string>& events;
    // A test sets the first two to steer the block. The third starts true because nothing is held
    // yet.
    bool refuse = false, slowRelease = false, released = true;
    // The tests move writtenBytes forward by hand, between 0 and held.
    std::size_t held = 0, writtenBytes = 0;
    std::vector<std::size_t> asked;

    explicit FakeBlock(std::vector<std::string>& e) : events(e) {}
    bool make(std::size_t bytes) override
    {
        // Noted before the refusal, so a refused request counts as well.
        asked.push_back(bytes);
        events.push_back("make " + std::to_string(bytes));
        if (refuse)
            return false;
        held = bytes;
        writtenBytes = 0;
        released = false;
        return true;
    }
    std::size_t size() const override { return held; }
    std::size_t written() const override { return writtenBytes; }
    // Without the first condition an empty block would count as written, as 0 equals 0.
    bool isWritten() const override { return held > 0 && writtenBytes == held; }
    void release() override
    {
        // With nothing held, a release leaves no event and does not touch the released flag, so a
        // second one goes unseen. With slowRelease the size drops to 0 at once, but the block is
        // not back until the test says so.
        if (held) {
            events.push_back("release");
            released = !slowRelease;
        }
        held = writtenBytes = 0;
    }
    bool isReleased() const override { return released; }
};

// 4 GiB, far more than the 357556224 bytes a run asks for here. The cast comes before the shift
// because 4 << 30 does not fit an int.
const MemoryRoom kPlenty{std::int64_t(4) << 30, std::nullopt};
const std::string kFilling0 = "Remplissage de la mémoire : 0 %";

// Built in this order because the block refers to the display's events and the run to both. A copy
// would still refer to the members of the first object, so helpers take it by reference.
struct RunOnAPanel {
    RecordingDisplay display;
    FakeBlock block{display.events};
    OptimisationRun run{display, block};

    // Gives the size of the block asked for, or nullopt when the click started no run.
    std::optional<std::int64_t> click(const MemoryRoom& room = kPlenty) { return run.start(".", room); }
    // Only moves the counter; the run finds out at its next tick.
    void writeAll() { block.writtenBytes = block.held; }
    // The two waits the run asks for pass: the memory is back, then the system settles.
    void settle()
    {
        // Two calls are enough only when the block is back at once: with slowRelease the first one
        // just asks for another wait.
        run.settled();
        run.settled();
    }
    // Ticks until the 20 steps are done; returns how many it took.
    int tickToTheEnd()
    {
        // The limit keeps a run that never completes from hanging the test; it then gives -1.
        for (int ticks = 1; ticks <= 100; ++ticks)
            if (run.tick())
                return ticks;
        return -1;
    }
};

} // namespace

TEST(OptimisationRun, ClickMakesTheBlockInTheBackgroundAndShowsItsWriting)
{
    RunOnAPanel r;
    // 536334336 / 3 = 178778112 characters, and two bytes for each make 357556224.
    EXPECT_EQ(r.click(), 357556224); // 512 MB: two thirds of the total, two bytes a character
    // The sample comes before the block is made, so that the block's own memory does not count in
    // the figure from before the run.
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"caption shown, logo hidden", "bar 0", "sample",
                                                          "make 357556224", "caption \"" + kFilling0 + "\"",
                                                          "bar shown", "timer started"}));
    EXPECT_TRUE(r.run.holdsBlock());

    // Each tick shows how far the writing has come; the monitor goes on meanwhile.
    r.display.events.clear();
    r.block.writtenBytes = r.block.held / 4;
    EXPECT_FALSE(r.run.tick());
    // One byte short still shows 99: the share is rounded down, so 100 is not reached before the
    // writing is complete.
    r.block.writtenBytes = r.block.held - 1;
    EXPECT_FALSE(r.run.tick());
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"bar 25", "caption \"Remplissage de la mémoire : 25 %\"",
                                                          "bar 99", "caption \"Remplissage de la mémoire : 99 %\""}));
    EXPECT_TRUE(r.display.monitorEnabled);
}

TEST(OptimisationRun, OnceWrittenTheBlockIsReleasedAndTwentyStepsPlayWithTheMonitorPaused)
{
    RunOnAPanel r;
    r.click();
    r.writeAll();
    r.display.events.clear();
    EXPECT_FALSE(r.run.tick());
    // One tick does all of this: it gives the block back, asks for the first wait, sets the pace
    // of the steps and plays the first of them. A step writes the caption from the bar before
    // moving it, hence 0 % in the text and 5 on the bar.
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"release", "settle wait", "interval 100", "bar 0",
                                                          "caption \"Progression du Processus:  0 %\"", "bar 5",
                                                          "monitor off"}));
    EXPECT_EQ(r.display.settleWaits, std::vector<int>{OptimisationRun::kReleasePollMs});
    EXPECT_FALSE(r.run.holdsBlock());
    std::vector<std::string> captions{r.display.caption};
    // Starts at 1 for the step played above. The tick that ends the loop is not counted inside it,
    // hence the + 1 below.
    int ticks = 1;
    while (!r.run.tick()) {
        captions.push_back(r.display.caption);
        ++ticks;
        EXPECT_FALSE(r.display.monitorEnabled);
    }
    captions.push_back(r.display.caption);
    EXPECT_EQ(ticks + 1, 20);
    // The tenth step, written after nine moves of 5.
    EXPECT_EQ(captions[9], "Progression du Processus:  45 %");
    // The last step writes 95 and then fills the bar, so no caption of 100 % appears in a normal
    // run.
    EXPECT_EQ(captions.back(), "Progression du Processus:  95 %");
    EXPECT_FALSE(r.display.timerRunning);
    EXPECT_TRUE(r.display.monitorEnabled);
    EXPECT_FALSE(r.display.barShown);
    EXPECT_TRUE(r.display.captionShown); // kept for the outcome
}

TEST(OptimisationRun, ModeBoxesChooseTheIntervalWhenTheBlockIsReleased)
{
    // With both boxes ticked the optimised interval wins: 250, not 10.
    const struct { bool turbo, optimised; int interval; } cases[] = {
        {false, false, 100}, {true, false, 10}, {false, true, 250}, {true, true, 250},
    };
    for (const auto& c : cases) {
        RunOnAPanel r;
        r.display.interval = 250; // an earlier run's: the fill is followed at it
        r.click();
        EXPECT_EQ(r.display.interval, 250);
        // Read once the block is written: a box ticked meanwhile counts.
        r.display.turbo = c.turbo;
        r.display.optimised = c.optimised;
        r.writeAll();
        r.run.tick();
        EXPECT_EQ(r.display.interval, c.interval) << c.turbo << c.optimised;
        EXPECT_EQ(OptimisationRun::interval(c.turbo, c.optimised), c.interval);
    }
}

TEST(OptimisationRun, ClickWhileTheBlockIsMadeOrHeldIsIgnored)
{
    RunOnAPanel r;
    r.click();
    r.block.writtenBytes = r.block.held / 2;
    r.run.tick();
    // A copy, to show that the two ignored clicks leave no event at all.
    const auto before = r.display.events;
    EXPECT_EQ(r.click(), std::nullopt); // being written
    r.writeAll();
    EXPECT_EQ(r.click(), std::nullopt); // written, still held
    EXPECT_EQ(r.display.events, before);
    EXPECT_EQ(r.block.asked.size(), 1u);

    // Once it is given back, a click during the steps starts over with a new block.
    r.run.tick();
    // Two steps have been played: the bar is at 10 and the monitor is paused, and the new click
    // must undo both.
    r.run.tick();
    EXPECT_EQ(r.click(), 357556224);
    EXPECT_EQ(r.block.asked.size(), 2u);
    EXPECT_EQ(r.display.bar, 0);
    EXPECT_TRUE(r.display.monitorEnabled); // the graphs go on during the new fill
    EXPECT_EQ(r.display.caption, kFilling0);
}

TEST(OptimisationRun, TheFreedMemoryIsMeasuredOnceTheBlockIsBackAndTheSystemHasSettled)
{
    RunOnAPanel r;
    r.block.slowRelease = true;
    r.click();
    r.writeAll();
    r.run.tick();
    ASSERT_EQ(r.display.sampled, 1u); // before the block was made
    r.run.settled();                  // not back yet: look again soon
    // The first 50 was asked for at the release; the second comes from a look that found the block
    // not yet back.
    EXPECT_EQ(r.display.settleWaits, (std::vector<int>{50, 50}));
    // The fake's size is already 0 here: the run counts the block as held until it reports that it
    // is back.
    EXPECT_TRUE(r.run.holdsBlock());
    EXPECT_EQ(r.click(), std::nullopt); // being given back: a click does nothing
    EXPECT_EQ(r.block.asked.size(), 1u);
    r.block.released = true;
    EXPECT_FALSE(r.run.holdsBlock());
    r.run.settled(); // back: the system settles
    EXPECT_EQ(r.display.settleWaits, (std::vector<int>{50, 50, OptimisationRun::kSettleMs}));
    EXPECT_EQ(r.display.sampled, 1u);
    // Only the end of this second kind of wait takes the sample, so the first figure after the
    // release is not used too early.
    r.run.settled();
    EXPECT_EQ(r.display.sampled, 2u);
}

TEST(OptimisationRun, QuitDuringTheFillGivesTheBlockBack)
{
    RunOnAPanel r;
    r.click();
    r.block.writtenBytes = r.block.held / 3;
    r.run.tick();
    r.display.events.clear();
    r.run.abandon();
    // The block goes before the timer stops; nothing else happens on the panel, neither a caption
    // nor a wait.
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"release", "timer stopped"}));
    EXPECT_EQ(r.block.size(), 0u);
    EXPECT_FALSE(r.run.holdsBlock());
    r.run.abandon(); // twice, or with nothing held: nothing more
    EXPECT_EQ(r.display.events.size(), 2u);
}

TEST(OptimisationRun, TheGainInFreeMemoryIsShownOnceTheStepsAndTheSettleAreDone)
{
    // A sample starts with the free memory, which gives the gain, followed by the available
    // memory, which is named when there is none. Both are rounded down to whole mebibytes: 2000
    // MiB and 5 bytes give 2000, and one byte less than 1 MiB counts as nothing.
    const struct {
        const char* name;
        MemorySample before, after;
        const char* outcome;
    } cases[] = {
        {"a gain", {1000 * MiB, 9000 * MiB}, {3000 * MiB + 5, 9100 * MiB}, "Libérés : 2000 Mo"},
        {"one mebibyte", {1000 * MiB, 9000 * MiB}, {1001 * MiB, 9000 * MiB}, "Libérés : 1 Mo"},
        // Below one, the run says why: what was available at the click.
        {"part of a mebibyte", {1000 * MiB, 19456 * MiB + 5}, {1001 * MiB - 1, 0}, "Rien à libérer : 19456 Mo étaient déjà libres"},
        {"no gain", {1000 * MiB, 9000 * MiB}, {1000 * MiB, 9000 * MiB}, "Rien à libérer : 9000 Mo étaient déjà libres"},
        {"less free than before", {1000 * MiB, 9000 * MiB}, {800 * MiB, 8000 * MiB}, "Rien à libérer : 9000 Mo étaient déjà libres"},
    };
    // The last step and the second sample can come in either order, and the outcome must be the
    // same.
    for (const bool settleFirst : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (settleFirst ? ", settled before the last step" : ", settled after it"));
            RunOnAPanel r;
            r.display.samples = {c.before, c.after};
            r.click();
            r.writeAll();
            // Gives the block back and plays the first step. Before this tick there is no wait
            // that settle() could end.
            r.run.tick();
            if (settleFirst)
                r.settle();
            // The ticks happen in the condition, so the body stays empty.
            while (!r.run.tick()) {
            }
            // With the sample already taken, the last step shows the outcome itself; otherwise
            // nothing is announced yet.
            EXPECT_EQ(r.display.announced.empty(), !settleFirst);
            if (!settleFirst) {
                // The text of the last step stays until the sample is there.
                EXPECT_EQ(r.display.caption, "Progression du Processus:  95 %");
                r.settle();
            }
            EXPECT_EQ(r.display.caption, c.outcome);
            EXPECT_TRUE(r.display.captionShown);
            EXPECT_FALSE(r.display.barShown);
            EXPECT_EQ(r.display.announced, std::vector<std::string>{c.outcome});
            EXPECT_EQ(r.display.sampled, 2u);
            // These calls end the wait that keeps the outcome in view, and must not be taken for
            // the end of a settle.
            r.settle(); // nothing more is measured
            EXPECT_EQ(r.display.sampled, 2u);
        }
    }
    EXPECT_EQ(OptimisationRun::freedCaption({0, 0}, {5 * MiB, 0}), "Libérés : 5 Mo");
}

// Inside a memory group the figure is what left the group: the machine's free memory moves
// with every other program (a hog outside the group eating 1.5 GB, or giving it back).
TEST(OptimisationRun, InsideAMemoryGroupWhatWasFreedIsWhatLeftTheGroup)
{
    // The third figure is the group's own use, and a drop in it is the gain: 300 - 220 = 80,
    // although free memory fell from 1700 to 95. In the third case the use rose by 1, so nothing
    // was freed even though free memory grew. Without that figure on both sides, free memory
    // decides: 130 - 100 = 30.
    const struct {
        const char* what;
        MemorySample before, after;
        const char* caption;
    } cases[] = {
        {"outside any group, the free memory", {100 * MiB, 400 * MiB}, {180 * MiB, 0}, "Libérés : 80 Mo"},
        {"a hog outside the group took the machine's memory",
         {1700 * MiB, 1800 * MiB, 300 * MiB}, {95 * MiB, 0, 220 * MiB}, "Libérés : 80 Mo"},
        {"a hog outside gave memory back: nothing left the group",
         {95 * MiB, 300 * MiB, 220 * MiB}, {1700 * MiB, 0, 221 * MiB}, "Rien à libérer : 300 Mo étaient déjà libres"},
        {"the group's use read only once: the free memory", {100 * MiB, 0, 300 * MiB}, {130 * MiB, 0}, "Libérés : 30 Mo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptimisationRun::freedCaption(c.before, c.after), c.caption) << c.what;
}

TEST(OptimisationRun, TheOutcomeStaysInViewForTenSecondsThenTheIdleLookReturns)
{
    // Settles before the steps end, so the last tick is the one that shows the outcome: 300 - 100
    // = 200.
    const auto toTheOutcome = [](RunOnAPanel& r) {
        r.display.samples = {{100 * MiB, 0}, {300 * MiB, 0}};
        r.click();
        r.writeAll();
        r.run.tick();
        r.settle();
        r.tickToTheEnd();
    };
    RunOnAPanel r;
    toTheOutcome(r);
    ASSERT_EQ(r.display.caption, "Libérés : 200 Mo");
    EXPECT_EQ(r.display.settleWaits.back(), OptimisationRun::kResultShownMs);
    EXPECT_EQ(r.display.settleWaits.back(), 10000);
    r.display.events.clear();
    r.run.settled();
    EXPECT_EQ(r.display.events, std::vector<std::string>{"caption hidden, logo shown"});
    // Back to idle, a change of language leaves Label14 to the window's own import.
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nOptimisationFreed=Freed: %1 MB\r\n"));
    // The English texts are loaded for this one call and reset right after, so that later captions
    // are French again.
    r.run.retranslate();
    lang::resetTexts();
    EXPECT_EQ(r.display.caption, "Libérés : 200 Mo");
    r.run.settled(); // a late wait changes nothing more
    EXPECT_EQ(r.display.events.size(), 1u);

    // A new run within the ten seconds: the old wait, when it ends, leaves the new run alone.
    RunOnAPanel again;
    toTheOutcome(again);
    again.click();
    // Ends the wait of the first outcome while the new block is being filled; taken for the new
    // run's, it would hide the caption.
    again.run.settled();
    EXPECT_TRUE(again.display.captionShown);
    EXPECT_EQ(again.display.caption, kFilling0);

    // What a click that could not run says goes the same way.
    RunOnAPanel failed;
    failed.block.refuse = true;
    failed.click();
    EXPECT_TRUE(failed.display.captionShown);
    // A failure asks for the same wait as an outcome, and its end brings the logo back.
    failed.run.settled();
    EXPECT_FALSE(failed.display.captionShown);
}

TEST(OptimisationRun, ARunThatCannotMakeItsBlockSaysWhyAndPlaysNothing)
{
    // Two messages for two kinds of failure: slots that cannot be read mean the measures are not
    // ready, while readable slots that lead to no block mean too little memory. "-3." is of the
    // second kind, since it reads as a number but gives no usable size.
    const struct {
        const char* name;
        std::string megabytes, bytes;
        MemoryRoom room;
        bool refuse;
        const char* caption;
    } cases[] = {
        {"a click before the first memory tick", "", "", kPlenty, false, "Mesures pas encore prêtes"},
        {"slots in another locale", "512", "536334336,", kPlenty, false, "Mesures pas encore prêtes"},
        {"a negative n", "512", "-3.", kPlenty, false, "Mémoire insuffisante : rien n'a été libéré"},
        {"nothing beyond the reserve", "512", "536334336.", {MiB, std::nullopt}, false,
         "Mémoire insuffisante : rien n'a été libéré"},
        {"a full group", "512", "536334336.", {60 * MiB, 1 << 30}, false, "Mémoire insuffisante : rien n'a été libéré"},
        {"the memory refused", "512", "536334336.", kPlenty, true, "Mémoire insuffisante : rien n'a été libéré"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunOnAPanel r;
        r.display.megabytesSlot = c.megabytes;
        r.display.bytesSlot = c.bytes;
        r.block.refuse = c.refuse;
        EXPECT_EQ(r.click(c.room), std::nullopt);
        EXPECT_EQ(r.display.caption, c.caption);
        EXPECT_TRUE(r.display.captionShown);
        EXPECT_FALSE(r.display.barShown);
        EXPECT_FALSE(r.display.timerRunning); // no steps
        EXPECT_TRUE(r.display.monitorEnabled);
        // The only wait is the one that keeps the message in view: no block was made, so there is
        // no release to follow.
        EXPECT_EQ(r.display.settleWaits, std::vector<int>{OptimisationRun::kResultShownMs});
        EXPECT_EQ(r.display.announced, std::vector<std::string>{c.caption});
        EXPECT_FALSE(r.run.holdsBlock());
        const auto& e = r.display.events;
        // Each failure repaints exactly once.
        EXPECT_EQ(std::count(e.begin(), e.end(), "repaint"), 1);
        EXPECT_EQ(std::count(e.begin(), e.end(), "timer started"), 0);
    }
}

TEST(OptimisationRun, AFailedClickDuringTheStepsOfAnEarlierRunReturnsToIdle)
{
    RunOnAPanel r;
    r.click();
    r.writeAll();
    r.run.tick();
    r.run.tick();
    // The steps must really have paused the monitor, or the check below that it is on again would
    // prove nothing.
    ASSERT_FALSE(r.display.monitorEnabled);
    r.block.refuse = true;
    EXPECT_EQ(r.click(), std::nullopt);
    EXPECT_FALSE(r.display.timerRunning);
    EXPECT_TRUE(r.display.monitorEnabled);
    EXPECT_FALSE(r.display.barShown);
    // The earlier run's measure, when its waits end, shows nothing over the failure.
    r.settle();
    EXPECT_EQ(r.display.caption, "Mémoire insuffisante : rien n'a été libéré");
    // The failure alone: the earlier run announces no outcome any more.
    EXPECT_EQ(r.display.announced.size(), 1u);
}

TEST(OptimisationRun, BarAlreadyFullOutsideARunCompletesOnTheNextTickWithoutAStep)
{
    RunOnAPanel r;
    // No click came before this, so the tick has neither a block to follow nor an outcome to show:
    // it tidies the panel and brings the logo back at once.
    r.display.bar = 100;
    EXPECT_TRUE(r.run.tick());
    EXPECT_EQ(r.display.caption, "Progression du Processus:  100 %");
    EXPECT_EQ(r.display.events, (std::vector<std::string>{"caption \"Progression du Processus:  100 %\"", "bar hidden",
                                                          "monitor on", "timer stopped",
                                                          "caption hidden, logo shown"}));
}

TEST(OptimisationRun, ProgressCaptionWritesTheNumberBehindItsSignPlace)
{
    // The place before the number holds a space from 0 upwards and the minus sign below 0, so two
    // spaces precede 45 but only one precedes -5.
    const struct { int value; const char* caption; } cases[] = {
        {0, "Progression du Processus:  0 %"},
        {45, "Progression du Processus:  45 %"},
        {100, "Progression du Processus:  100 %"},
        {-5, "Progression du Processus: -5 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptimisationRun::progressCaption(c.value), c.caption) << c.value;
}

TEST(OptimisationRun, AChangeOfLanguageRewritesTheTextTheRunLastWrote)
{
    // Switches to English, has the run rewrite its text and resets the texts before returning, so
    // the ticks that follow write French again. The caption is returned as a copy.
    const auto inEnglish = [](RunOnAPanel& r) {
        lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nOptimisationProgress=Progress:%1%\r\n"
                                                     "OptimisationFilling=Filling: %1%\r\n"
                                                     "OptimisationFreed=Freed: %1 MB\r\n"
                                                     "OptimisationNotReady=Not ready\r\n"));
        r.run.retranslate();
        lang::resetTexts();
        return r.display.caption;
    };
    RunOnAPanel r;
    r.display.caption = "design text";
    // The run has written nothing so far and must leave a text that is not its own alone.
    EXPECT_EQ(inEnglish(r), "design text"); // before a run the window's own import gives the text

    r.display.samples = {{100 * MiB, 0}, {300 * MiB, 0}};
    r.click();
    r.block.writtenBytes = r.block.held / 2;
    r.run.tick();
    EXPECT_EQ(inEnglish(r), "Filling: 50%");
    r.writeAll();
    for (int tick = 0; tick < 10; ++tick)
        r.run.tick(); // the last one wrote 45 and moved the bar to 50
    // The rewrite uses the number that was written, 45, and not the bar, which is already at 50.
    EXPECT_EQ(inEnglish(r), "Progress: 45%");
    EXPECT_EQ(r.display.barValue(), 50);
    // Takes the second sample in the middle of the steps; the outcome then waits for the last of
    // them.
    r.settle();
    while (!r.run.tick()) {
    }
    EXPECT_EQ(inEnglish(r), "Freed: 200 MB");

    RunOnAPanel early;
    // Empty slots make the click fail, so the text to rewrite is a message and not a progress.
    early.display.megabytesSlot = early.display.bytesSlot = "";
    early.click();
    EXPECT_EQ(inEnglish(early), "Not ready");
}

TEST(OptimisationRun, SliderCaptionIsItsValueAndAPercentSign)
{
    // std::pair turns each literal into a const char*, so texts of different lengths give the
    // single element type that the list needs.
    for (const auto& [value, caption] : {std::pair{35, "35 %"}, std::pair{0, "0 %"}, std::pair{100, "100 %"}})
        EXPECT_EQ(sliderCaption(value), caption);
}
