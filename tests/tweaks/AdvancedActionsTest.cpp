// "&Appliquer" of the advanced window as plain logic: which actions run, the message made
// from the figures before and after each one, and the swap emptied at quit.
#include "tweaks/AdvancedActions.h"

#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tweaks {
namespace {

using platform::MemoryFigures;
using platform::ReclaimAction;
using platform::ReclaimResult;
using platform::ReclaimRun;
using Lines = std::vector<std::string>;

constexpr std::int64_t kMiB = 1024; // in KiB

// A completed action with error 0 and no reason text, so that only the two sets of figures shape
// the message.
ReclaimResult done(ReclaimAction action, MemoryFigures before, MemoryFigures after)
{
    return {action, ReclaimResult::Outcome::Done, 0, {}, before, after};
}

// Takes MiB and stores KiB. Available memory is set to free plus cached; buffers and slab are left
// out of it.
MemoryFigures figures(std::int64_t freeMiB, std::int64_t cachedMiB, std::int64_t buffersMiB, std::int64_t slabMiB)
{
    MemoryFigures f;
    f.memFree = freeMiB * kMiB;
    f.memAvailable = (freeMiB + cachedMiB) * kMiB;
    f.cached = cachedMiB * kMiB;
    f.buffers = buffersMiB * kMiB;
    f.sReclaimable = slabMiB * kMiB;
    return f;
}

TEST(ReclaimPlan, TheBoxesMapToTheirActionsTheSwapAndTheL2LineApart)
{
    // The flags stand in the order of the boxes: file cache, swap, L2 cache, kernel objects, all
    // caches, compaction. Swap and L2 give no action to run now, so six ticked boxes yield four
    // actions.
    const ReclaimPlan all = planReclaim({true, true, true, true, true, true});
    EXPECT_EQ(all.now, (std::vector<ReclaimAction>{ReclaimAction::DropFileCache, ReclaimAction::DropKernelObjects,
                                                   ReclaimAction::DropAllCaches, ReclaimAction::CompactMemory}));
    EXPECT_TRUE(all.swapAtQuit);
    EXPECT_TRUE(all.l2Cache);

    // With the swap box alone there is nothing to run now, only the mark for the quit.
    const ReclaimPlan atLoad = planReclaim({false, true, false, false, false, false});
    EXPECT_TRUE(atLoad.now.empty());
    EXPECT_TRUE(atLoad.swapAtQuit);
    EXPECT_FALSE(atLoad.l2Cache);
}

TEST(ReclaimMessage, EachTickedBoxTellsItsMeasuredEffectInTheBoxesOrder)
{
    const ReclaimPlan plan = planReclaim({true, false, true, true, false, true});
    ReclaimRun run;
    // Each action starts from the figures the one before it ended with. The cache falls by 800 and
    // the buffers by 12, which makes 812; the slab falls from 150 to 54, which makes 96.
    run.results = {
        done(ReclaimAction::DropFileCache, figures(1000, 900, 20, 150), figures(1812, 100, 8, 150)),
        done(ReclaimAction::DropKernelObjects, figures(1812, 100, 8, 150), figures(1908, 100, 8, 54)),
        done(ReclaimAction::CompactMemory, figures(1908, 100, 8, 54), figures(1910, 100, 8, 54)),
    };
    const ReclaimOutcome outcome = reclaimOutcome(plan, run);
    // The L2 line has no result in the run: it comes from the plan and takes its box's place
    // between files and kernel objects. The closing line spans the run, from the first action's
    // free memory before, 1000, to the last one's after, 1910.
    EXPECT_EQ(outcome.lines, (Lines{"Cache des fichiers : 812 Mo libérés",
                                    "Cache L2 : aucun réglage possible sur ce système",
                                    "Mémoire du noyau : 96 Mo libérés", "Mémoire compactée",
                                    "Mémoire libre : 1000 Mo avant, 1910 Mo après"}));
    EXPECT_FALSE(outcome.armSwap);
}

TEST(ReclaimMessage, AllCachesCountFilesBuffersAndKernelObjectsAndNeverLessThanNothing)
{
    const ReclaimPlan plan = planReclaim({false, false, false, false, true, false});
    ReclaimRun run;
    // The cache falls by 495, the buffers by 8 and the slab by 80, together 583. Free memory rises
    // by 600, so the message does not come from that.
    run.results = {done(ReclaimAction::DropAllCaches, figures(100, 500, 10, 90), figures(700, 5, 2, 10))};
    EXPECT_EQ(reclaimOutcome(plan, run).lines.front(), "Caches du système : 583 Mo libérés");
    // Here the cache grows from 5 to 50 while buffers and slab stay put. The sum would be -45 and
    // is reported as 0.
    run.results = {done(ReclaimAction::DropAllCaches, figures(100, 5, 2, 10), figures(90, 50, 2, 10))};
    EXPECT_EQ(reclaimOutcome(plan, run).lines.front(), "Caches du système : 0 Mo libérés");
}

TEST(ReclaimMessage, FailuresAndSkipsSayWhy)
{
    const ReclaimPlan plan = planReclaim({true, false, false, true, true, true});
    ReclaimRun run;
    // A failure with an error number is told with that number and its system text. A failure with
    // 0 means the helper gave no result, and a skip is worded from its reason. The empty figures
    // are not used.
    run.results = {
        {ReclaimAction::DropFileCache, ReclaimResult::Outcome::Failed, EACCES, {}, {}, {}},
        {ReclaimAction::DropKernelObjects, ReclaimResult::Outcome::Failed, 0, {}, {}, {}},
        {ReclaimAction::DropAllCaches, ReclaimResult::Outcome::Failed, EROFS, {}, {}, {}},
        {ReclaimAction::CompactMemory, ReclaimResult::Outcome::Skipped, 0, "unsupported", {}, {}},
    };
    // Just these four lines: with no action done, no closing line on free memory follows.
    EXPECT_EQ(reclaimOutcome(plan, run).lines,
              (Lines{"Cache des fichiers : échec, erreur 13 (" + std::string(std::strerror(EACCES)) + ")",
                     "Mémoire du noyau : aucun résultat du programme d'aide",
                     "Caches du système : échec, erreur 30 (" + std::string(std::strerror(EROFS)) + ")",
                     "Compactage de la mémoire : non pris en charge par ce système"}));
}

TEST(ReclaimMessage, ARunThatCouldNotStartSaysSoAloneAndArmsNothing)
{
    // Swap and L2 are ticked too, yet neither may show: when the run did not start, its status
    // gives the single line and the swap stays unarmed.
    const ReclaimPlan plan = planReclaim({false, true, true, true, false, false});
    const std::pair<ReclaimRun::Status, const char*> cases[] = {
        {ReclaimRun::Status::NoLauncher, "pkexec est introuvable"},
        {ReclaimRun::Status::Cancelled, "Authentification annulée"},
        {ReclaimRun::Status::Refused, "Droits d'administrateur refusés"},
        {ReclaimRun::Status::HelperMissing, "pelmar-free-helper est introuvable"},
        {ReclaimRun::Status::HelperFailed, "n'a donné aucun résultat"},
        {ReclaimRun::Status::Unavailable, "pas encore disponibles"},
    };
    for (const auto& [status, words] : cases) {
        ReclaimRun run;
        run.status = status;
        const ReclaimOutcome outcome = reclaimOutcome(plan, run);
        ASSERT_EQ(outcome.lines.size(), 1u);
        // Looks for the telling words only, so the rest of the sentence may vary.
        EXPECT_NE(outcome.lines[0].find(words), std::string::npos) << outcome.lines[0];
        EXPECT_FALSE(outcome.armSwap);
    }
}

TEST(ReclaimMessage, TheSwapBoxAloneArmsTheQuitAndNeedsNoHelperNow)
{
    // The empty run stands for no helper call at all; the plan alone decides that the swap is
    // armed.
    const ReclaimOutcome outcome = reclaimOutcome(planReclaim({false, true, false, false, false, false}), {});
    EXPECT_TRUE(outcome.armSwap);
    ASSERT_EQ(outcome.lines.size(), 1u);
    // rfind() from position 0 tests for a prefix: it gives 0 only if the line begins with these
    // words.
    EXPECT_EQ(outcome.lines[0].rfind("Fichier d'échange : vidé à la fermeture", 0), 0u);
}

class SwapAtQuit : public testing::Test {
protected:
    // The armed mark is kept outside the fixture and would carry over into the next test, so it is
    // cleared both before and after each one.
    void SetUp() override { disarmSwapAtQuit(); }
    void TearDown() override { disarmSwapAtQuit(); }

    // 8 GiB of memory: the optimisation run's reserve is 256 MiB.
    void memory(std::int64_t availableMiB, std::int64_t swapMiB, std::int64_t swappedMiB)
    {
        // In bytes, unlike the figures below, which are in KiB.
        fake.memory.totalPhys = std::int64_t(8) << 30;
        MemoryFigures f;
        f.memAvailable = availableMiB * kMiB;
        f.swapTotal = swapMiB * kMiB;
        // The pages in swap are not given directly; they follow as total less free.
        f.swapFree = (swapMiB - swappedMiB) * kMiB;
        fake.figures = f;
    }

    platform::FakeSystem fake;
};

TEST_F(SwapAtQuit, NothingHappensUnlessArmed)
{
    // There is room for 1000 swapped MiB, so the missing arming is the only thing that stops the
    // run.
    memory(4000, 2000, 1000);
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: not armed");
    EXPECT_TRUE(fake.reclaimCalls().empty());
}

TEST_F(SwapAtQuit, SkippedWithoutSwapInUse)
{
    memory(4000, 0, 0);
    // Armed, with plenty of memory, but with a swap total of 0: there is nothing to bring back.
    armSwapAtQuit();
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: skipped, no swap in use");
    EXPECT_TRUE(fake.reclaimCalls().empty());
}

TEST_F(SwapAtQuit, SkippedWhenTheSwappedPagesAndTheReserveDoNotFit)
{
    memory(1200, 2000, 1000); // 1000 + 256 > 1200
    armSwapAtQuit();
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: skipped, 1000 MiB swapped do not fit in 1200 MiB available "
                                   "less the reserve of 256 MiB");
    EXPECT_TRUE(fake.reclaimCalls().empty());
}

TEST_F(SwapAtQuit, EmptiedOnceWhenThereIsRoom)
{
    // Exactly 1000 + 256, so an amount that just fits counts as room.
    memory(1256, 2000, 1000);
    armSwapAtQuit();
    EXPECT_EQ(runSwapAtQuit(fake).rfind("swap at quit: cycle-swap done", 0), 0u);
    // The outer list is the calls, the inner one the actions of each: one call with one action.
    EXPECT_EQ(fake.reclaimCalls(), (std::vector<std::vector<ReclaimAction>>{{ReclaimAction::CycleSwap}}));
    EXPECT_FALSE(swapAtQuitArmed()); // this run only
    // The run used up the arming, so a second call at quit does nothing.
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: not armed");
}

} // namespace
} // namespace tweaks
