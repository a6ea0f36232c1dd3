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

// The memory figures are held in KiB, so a count of MiB is multiplied by this before it goes into
// a field.
constexpr std::int64_t kMiB = 1024; // in KiB

// Fills the result in field order: action, outcome, error code 0, empty reason, then the figures
// before and after. The message tests work out the freed amounts from those last two.
ReclaimResult done(ReclaimAction action, MemoryFigures before, MemoryFigures after)
{
    return {action, ReclaimResult::Outcome::Done, 0, {}, before, after};
}

// Available memory is built as free plus cached, leaving buffers and slab out. The swap fields
// keep their defaults, since the messages tested with these figures do not speak of swap in use.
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

// The six flags go by position: file cache, swap, L2 cache, kernel objects, all caches,
// compaction. The vector comparison also fixes the order in which the actions run. The swap and L2
// boxes give no immediate action, they only set their own flags.
TEST(ReclaimPlan, TheBoxesMapToTheirActionsTheSwapAndTheL2LineApart)
{
    const ReclaimPlan all = planReclaim({true, true, true, true, true, true});
    EXPECT_EQ(all.now, (std::vector<ReclaimAction>{ReclaimAction::DropFileCache, ReclaimAction::DropKernelObjects,
                                                   ReclaimAction::DropAllCaches, ReclaimAction::CompactMemory}));
    EXPECT_TRUE(all.swapAtQuit);
    EXPECT_TRUE(all.l2Cache);

    // With the second box alone the list of immediate actions is empty, so ticking the swap asks
    // for nothing until the quit.
    const ReclaimPlan atLoad = planReclaim({false, true, false, false, false, false});
    EXPECT_TRUE(atLoad.now.empty());
    EXPECT_TRUE(atLoad.swapAtQuit);
    EXPECT_FALSE(atLoad.l2Cache);
}

TEST(ReclaimMessage, EachTickedBoxTellsItsMeasuredEffectInTheBoxesOrder)
{
    const ReclaimPlan plan = planReclaim({true, false, true, true, false, true});
    ReclaimRun run;
    // Each action starts from the figures the one before it ended with. The file cache frees (900
    // + 20) - (100 + 8) = 812 MiB from cached pages and buffers, and the kernel objects 150 - 54 =
    // 96 MiB from the slab.
    run.results = {
        done(ReclaimAction::DropFileCache, figures(1000, 900, 20, 150), figures(1812, 100, 8, 150)),
        done(ReclaimAction::DropKernelObjects, figures(1812, 100, 8, 150), figures(1908, 100, 8, 54)),
        done(ReclaimAction::CompactMemory, figures(1908, 100, 8, 54), figures(1910, 100, 8, 54)),
    };
    const ReclaimOutcome outcome = reclaimOutcome(plan, run);
    // The L2 line has no result behind it; it comes from the plan and still takes its place
    // between the first and fourth boxes. Compaction tells no amount although free memory grew by
    // 2 MiB. The closing line takes the free memory before the first action and after the last
    // one.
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
    // The caches go from 500 + 10 + 90 = 600 MiB to 5 + 2 + 10 = 17, which gives 583. Free memory
    // grew by 600 here, so a message built on that growth would fail the test.
    run.results = {done(ReclaimAction::DropAllCaches, figures(100, 500, 10, 90), figures(700, 5, 2, 10))};
    EXPECT_EQ(reclaimOutcome(plan, run).lines.front(), "Caches du système : 583 Mo libérés");
    // The caches grow from 17 to 62 MiB during the action; the difference of -45 must be shown as
    // 0.
    run.results = {done(ReclaimAction::DropAllCaches, figures(100, 5, 2, 10), figures(90, 50, 2, 10))};
    EXPECT_EQ(reclaimOutcome(plan, run).lines.front(), "Caches du système : 0 Mo libérés");
}

TEST(ReclaimMessage, FailuresAndSkipsSayWhy)
{
    const ReclaimPlan plan = planReclaim({true, false, false, true, true, true});
    ReclaimRun run;
    // A failure with error code 0 means that the helper gave no result for that action, so its
    // line names no error number. A skip carries its reason as a word, which the message turns
    // into a sentence.
    run.results = {
        {ReclaimAction::DropFileCache, ReclaimResult::Outcome::Failed, EACCES, {}, {}, {}},
        {ReclaimAction::DropKernelObjects, ReclaimResult::Outcome::Failed, 0, {}, {}, {}},
        {ReclaimAction::DropAllCaches, ReclaimResult::Outcome::Failed, EROFS, {}, {}, {}},
        {ReclaimAction::CompactMemory, ReclaimResult::Outcome::Skipped, 0, "unsupported", {}, {}},
    };
    // The system's own wording comes from strerror, while the numbers 13 and 30 are written out
    // and must match EACCES and EROFS. No closing line on free memory is expected when none of the
    // actions is done.
    EXPECT_EQ(reclaimOutcome(plan, run).lines,
              (Lines{"Cache des fichiers : échec, erreur 13 (" + std::string(std::strerror(EACCES)) + ")",
                     "Mémoire du noyau : aucun résultat du programme d'aide",
                     "Caches du système : échec, erreur 30 (" + std::string(std::strerror(EROFS)) + ")",
                     "Compactage de la mémoire : non pris en charge par ce système"}));
}

TEST(ReclaimMessage, ARunThatCouldNotStartSaysSoAloneAndArmsNothing)
{
    // The swap and L2 boxes are ticked on purpose: when the run could not start, neither may add a
    // line, and the ticked swap must not be armed.
    const ReclaimPlan plan = planReclaim({false, true, true, true, false, false});
    const std::pair<ReclaimRun::Status, const char*> cases[] = {
        {ReclaimRun::Status::NoLauncher, "pkexec est introuvable"},
        {ReclaimRun::Status::Cancelled, "Authentification annulée"},
        {ReclaimRun::Status::Refused, "Droits d'administrateur refusés"},
        {ReclaimRun::Status::HelperMissing, "pelmar-free-helper est introuvable"},
        {ReclaimRun::Status::HelperFailed, "n'a donné aucun résultat"},
    };
    for (const auto& [status, words] : cases) {
        ReclaimRun run;
        run.status = status;
        const ReclaimOutcome outcome = reclaimOutcome(plan, run);
        // The assertion ends the test on a wrong count, so that lines[0] below is not read from an
        // empty list.
        ASSERT_EQ(outcome.lines.size(), 1u);
        EXPECT_NE(outcome.lines[0].find(words), std::string::npos) << outcome.lines[0];
        EXPECT_FALSE(outcome.armSwap);
    }
}

TEST(ReclaimMessage, TheSwapBoxAloneArmsTheQuitAndNeedsNoHelperNow)
{
    // An empty run with its default status must not be taken for a failed start: the plan had no
    // immediate action, so there was nothing to run.
    const ReclaimOutcome outcome = reclaimOutcome(planReclaim({false, true, false, false, false, false}), {});
    EXPECT_TRUE(outcome.armSwap);
    ASSERT_EQ(outcome.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the sentence free.
    EXPECT_EQ(outcome.lines[0].rfind("Fichier d'échange : vidé à la fermeture", 0), 0u);
}

// Windows: its own table, its actions told by the growth of the available memory.
MemoryFigures available(std::int64_t miB)
{
    MemoryFigures f;
    // Free and available memory are given the same value, so the freed amounts and the closing
    // line on free memory can be followed with one number.
    f.memFree = f.memAvailable = miB * kMiB;
    return f;
}

TEST(WindowsReclaimPlan, EveryBoxButTheL2CacheAndFastAccessRunsNowAndNothingWaitsForTheQuit)
{
    const ReclaimPlan all = planReclaim({true, true, true, true, true, true}, platform::kWindowsReclaimOptions);
    // The second box, kept for the quit in the other table, is an immediate action here. That is
    // why swapAtQuit must stay false even with every box ticked.
    EXPECT_EQ(all.now, (std::vector<ReclaimAction>{ReclaimAction::EmptyWorkingSets,
                                                   ReclaimAction::ClearPageFileAtShutdown,
                                                   ReclaimAction::FlushSystemCache, ReclaimAction::PurgeSystemCaches}));
    EXPECT_FALSE(all.swapAtQuit);
    EXPECT_TRUE(all.l2Cache);
    EXPECT_TRUE(all.noSetting);
    // The sixth box has no setting either, but it is told by noSetting; it must not raise the L2
    // flag.
    EXPECT_FALSE(planReclaim({false, false, false, false, false, true}, platform::kWindowsReclaimOptions).l2Cache);
}

TEST(WindowsReclaimMessage, EachBoxSaysWhatItFreedOfTheAvailableMemoryOrThatWindowsHasNoSuchSetting)
{
    const ReclaimPlan plan = planReclaim({true, true, true, true, true, true}, platform::kWindowsReclaimOptions);
    ReclaimRun run;
    // Four results lead to seven lines: the L2 and fast access boxes speak without a result, and
    // the closing line is added at the end.
    run.results = {
        done(ReclaimAction::EmptyWorkingSets, available(1000), available(1120)),
        done(ReclaimAction::ClearPageFileAtShutdown, available(1120), available(1120)),
        done(ReclaimAction::FlushSystemCache, available(1120), available(1420)),
        // The standby list is counted as available already; caches refill meanwhile.
        done(ReclaimAction::PurgeSystemCaches, available(1420), available(1410)),
    };
    const ReclaimOutcome outcome = reclaimOutcome(plan, run);
    // The amounts are the growth of available memory: 1120 - 1000 = 120 and 1420 - 1120 = 300. The
    // last action ends 10 MiB lower and is shown as 0. The page file line gives no amount, since
    // its action changes a setting for later.
    EXPECT_EQ(outcome.lines, (Lines{"Mémoire de travail de vos programmes : 120 Mo libérés",
                                    "Fichier d'échange : Windows le videra à chaque arrêt",
                                    "Cache L2 : aucun réglage possible sur ce système",
                                    "Cache du système (mémoire du noyau) : 300 Mo libérés",
                                    "Cache du système et pages en attente : 0 Mo libérés",
                                    "Accès rapide à la mémoire : Windows n'a aucun réglage de ce genre",
                                    "Mémoire libre : 1000 Mo avant, 1410 Mo après"}));
    EXPECT_FALSE(outcome.armSwap);
}

TEST(WindowsReclaimMessage, SkipsAndFailuresSayWhyInTheSystemsWords)
{
    const ReclaimPlan plan = planReclaim({true, true, false, true, true, false}, platform::kWindowsReclaimOptions);
    ReclaimRun run;
    ReclaimResult denied{ReclaimAction::EmptyWorkingSets, ReclaimResult::Outcome::Failed, 5, {}, {}, {}};
    // The text stored with the result is what the message puts in brackets after error 5, in place
    // of wording looked up from the number.
    denied.errorText = "Accès refusé";
    run.results = {
        denied,
        {ReclaimAction::ClearPageFileAtShutdown, ReclaimResult::Outcome::Skipped, 0, "already", {}, {}},
        {ReclaimAction::FlushSystemCache, ReclaimResult::Outcome::Skipped, 0, "cancelled", {}, {}},
        {ReclaimAction::PurgeSystemCaches, ReclaimResult::Outcome::Skipped, 0, "no-helper", {}, {}},
    };
    EXPECT_EQ(reclaimOutcome(plan, run).lines,
              (Lines{"Mémoire de travail de vos programmes : échec, erreur 5 (Accès refusé)",
                     "Fichier d'échange : Windows le vide déjà à chaque arrêt",
                     "Cache du système (mémoire du noyau) : droits d'administrateur non accordés, rien n'a été fait",
                     "Cache du système et pages en attente : le programme d'aide pelmar-free-helper.exe est introuvable"}));
    // The reason "unsupported" gives the same sentence as in the other table, behind this box's
    // own label.
    run.results = {{ReclaimAction::FlushSystemCache, ReclaimResult::Outcome::Skipped, 0, "unsupported", {}, {}}};
    EXPECT_EQ(reclaimOutcome(planReclaim({false, false, false, true, false, false}, platform::kWindowsReclaimOptions), run)
                  .lines,
              (Lines{"Cache du système (mémoire du noyau) : non pris en charge par ce système"}));
}

// Whether the swap is armed is kept outside the fixture, in state shared by the whole process.
// Disarming before and after each test keeps one test's arming from reaching the next.
class SwapAtQuit : public testing::Test {
protected:
    void SetUp() override { disarmSwapAtQuit(); }
    void TearDown() override { disarmSwapAtQuit(); }

    // 8 GiB of memory: the optimisation run's reserve is 256 MiB.
    void memory(std::int64_t availableMiB, std::int64_t swapMiB, std::int64_t swappedMiB)
    {
        // This total is in bytes, unlike the figures below in KiB. The cast comes before the shift
        // because 8 << 30 does not fit in a 32-bit int.
        fake.memory.totalPhys = std::int64_t(8) << 30;
        MemoryFigures f;
        f.memAvailable = availableMiB * kMiB;
        f.swapTotal = swapMiB * kMiB;
        // The swap in use is not a field of its own; it follows as total minus free, so 2000 MiB
        // with 1000 swapped is stored as 1000 free.
        f.swapFree = (swapMiB - swappedMiB) * kMiB;
        fake.figures = f;
    }

    platform::FakeSystem fake;
};

TEST_F(SwapAtQuit, NothingHappensUnlessArmed)
{
    // There is swap in use and plenty of room, so the missing arming is the one thing that can
    // stop the run.
    memory(4000, 2000, 1000);
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: not armed");
    EXPECT_TRUE(fake.reclaimCalls().empty());
}

TEST_F(SwapAtQuit, SkippedWithoutSwapInUse)
{
    // A machine without swap has total and free both at 0. Available memory is ample, so the skip
    // cannot come from a lack of room.
    memory(4000, 0, 0);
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
    // This is the exact limit: 1000 MiB swapped plus the reserve of 256 MiB equals the 1256
    // available, and equality counts as fitting.
    memory(1256, 2000, 1000);
    armSwapAtQuit();
    EXPECT_EQ(runSwapAtQuit(fake).rfind("swap at quit: cycle-swap done", 0), 0u);
    // One request with one action: the swap is cycled without any of the cache actions beside it.
    EXPECT_EQ(fake.reclaimCalls(), (std::vector<std::vector<ReclaimAction>>{{ReclaimAction::CycleSwap}}));
    EXPECT_FALSE(swapAtQuitArmed()); // this run only
    EXPECT_EQ(runSwapAtQuit(fake), "swap at quit: not armed");
}

} // namespace
} // namespace tweaks
