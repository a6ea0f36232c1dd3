// The advanced actions' table, the helper's result lines, the memory lines they are told
// from, and the rule for emptying the swap; the Boost panel's time spans and helper names.
#include "platform/Reclaim.h"
#include "platform/ShutdownSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <set>
#include <vector>

namespace platform {
namespace {

TEST(ReclaimActions, EveryActionHasItsOwnNameAndIsFoundByIt)
{
    // Holds the names met so far, so two actions that share a name are caught.
    std::set<std::string_view> names;
    for (const ReclaimOption& option : kReclaimOptions) {
        // The box without an action has no name to test, and its empty optional must not be
        // dereferenced below.
        if (!option.action)
            continue;
        const std::string_view name = reclaimActionName(*option.action);
        EXPECT_TRUE(names.insert(name).second) << name;
        // Both sides are optionals, so a name the lookup doesn't know gives an empty one and fails
        // here.
        EXPECT_EQ(reclaimActionNamed(name), option.action) << name;
    }
    // An action added to the table changes this count, which has to be raised with it.
    EXPECT_EQ(names.size(), 5u);
}

TEST(ReclaimActions, OnlyTheL2CacheBoxHasNoAction)
{
    // Box 2 is shown to the user like the others, but carries no action that could be asked of the
    // helper.
    for (const ReclaimOption& option : kReclaimOptions)
        EXPECT_EQ(option.action.has_value(), option.box != 2) << option.box;
    // The constant serves as an index into the table, so moving the swap row without changing it
    // fails here.
    EXPECT_EQ(kReclaimOptions[kSwapBox].action, ReclaimAction::CycleSwap);
}

TEST(ReclaimActions, NothingButAnExactNameIsAnAction)
{
    // Near misses of a real name: spaces or a newline around it, other letter case, a path, an
    // option. The lookup must compare the whole text and trim nothing. The last one names the box
    // that has no action.
    for (const char* text : {"", "drop-file-cache ", " drop-file-cache", "DROP-FILE-CACHE", "drop_caches",
                             "/proc/sys/vm/drop_caches", "drop-file-cache\n", "--root=/tmp", "l2-cache"})
        EXPECT_FALSE(reclaimActionNamed(text)) << '"' << text << '"';
}

TEST(MemoryFigures, TheLinesOfAMeminfoTextAreReadInKiB)
{
    // "SwapCached:" contains "Cached:" and comes later, so a search that matched inside a line and
    // let the last match win would give 10 instead of 5000.
    const MemoryFigures figures = parseMemoryFigures("MemTotal:       16000000 kB\n"
                                                     "MemFree:         1000 kB\n"
                                                     "MemAvailable:    9000 kB\n"
                                                     "Buffers:          200 kB\n"
                                                     "Cached:          5000 kB\n"
                                                     "SwapCached:        10 kB\n"
                                                     "SReclaimable:     300 kB\n"
                                                     "SwapTotal:       4000 kB\n"
                                                     "SwapFree:        3500 kB\n");
    EXPECT_EQ(figures.memFree, 1000);
    EXPECT_EQ(figures.memAvailable, 9000);
    EXPECT_EQ(figures.buffers, 200);
    EXPECT_EQ(figures.cached, 5000); // not SwapCached
    EXPECT_EQ(figures.sReclaimable, 300);
    EXPECT_EQ(figures.swapTotal, 4000);
    EXPECT_EQ(figures.swapFree, 3500);
}

TEST(MemoryFigures, MissingOrDamagedLinesStayUnknown)
{
    // Each line breaks one demand: a word for the number, a negative number, a unit other than kB,
    // and no colon or unit at all. Since -1 stands for unknown, a negative figure can't be let
    // through as a value.
    const MemoryFigures figures = parseMemoryFigures("MemFree: lots kB\nCached: -5 kB\nBuffers: 12 MB\nSwapTotal 4\n");
    EXPECT_EQ(figures.memFree, -1);
    EXPECT_EQ(figures.cached, -1);
    EXPECT_EQ(figures.buffers, -1);
    EXPECT_EQ(figures.swapTotal, -1);
}

TEST(ResultLines, EachOutcomeReadsBackAsWritten)
{
    // The members are filled by position: action, outcome, error number, reason, then the figures
    // before and after. Each outcome uses only its own part, and the rest stays empty.
    ReclaimResult done{ReclaimAction::DropAllCaches, ReclaimResult::Outcome::Done, 0, {}, {}, {}};
    done.before = {100, 200, 3, 4000, 50, 0, 0};
    // The last two figures are unknown here, so the line has to carry -1 through writing and
    // reading as well.
    done.after = {900, 1000, 1, 100, 10, -1, -1};
    const ReclaimResult failed{ReclaimAction::CompactMemory, ReclaimResult::Outcome::Failed, EACCES, {}, {}, {}};
    const ReclaimResult skipped{ReclaimAction::CycleSwap, ReclaimResult::Outcome::Skipped, 0, "no-room", {}, {}};

    EXPECT_EQ(formatResultLine(done), "drop-all-caches done 100,200,3,4000,50,0,0 900,1000,1,100,10,-1,-1");
    // The error number is written in decimal; EACCES is 13 on Linux.
    EXPECT_EQ(formatResultLine(failed), "compact-memory failed 13");
    EXPECT_EQ(formatResultLine(skipped), "cycle-swap skipped no-room");
    for (const ReclaimResult& result : {done, failed, skipped}) {
        const auto read = parseResultLine(formatResultLine(result));
        // Stops the test before an empty result is dereferenced on the next line.
        ASSERT_TRUE(read) << formatResultLine(result);
        // Comparing the text written again, and not the structs, covers each field that the line
        // carries.
        EXPECT_EQ(formatResultLine(*read), formatResultLine(result));
    }
}

TEST(ResultLines, AnythingElseIsNoResult)
{
    // A done line needs exactly two groups of seven figures and nothing after them, a failed line
    // a number above zero, and a skipped line a reason. "Bad/Reason" shows that capitals and a
    // slash don't pass as one, while "no-room" above does.
    for (const char* line : {"", "done", "unknown-action done 1,2,3,4,5,6,7 1,2,3,4,5,6,7",
                             "drop-file-cache done 1,2,3 4,5,6", "drop-file-cache done 1,2,3,4,5,6,7",
                             "drop-file-cache done 1,2,3,4,5,6,7 1,2,3,4,5,6,7 extra", "drop-file-cache failed",
                             "drop-file-cache failed 0", "drop-file-cache failed -3", "drop-file-cache failed x",
                             "drop-file-cache skipped", "drop-file-cache skipped Bad/Reason", "drop-file-cache maybe"})
        EXPECT_FALSE(parseResultLine(line)) << '"' << line << '"';
}

struct SwapCase {
    // Becomes the end of the test's name, so it must be unique in its suite and made only of
    // letters, digits and underscores.
    const char* name;
    MemoryFigures figures;
    // In bytes, while the figures are in KiB; the rule has to bring them to one unit.
    std::int64_t reserveBytes;
    SwapCycleDecision expected;
};

class SwapRule : public testing::TestWithParam<SwapCase> {};

TEST_P(SwapRule, DecidesFromSwapInUseAvailableMemoryAndReserve)
{
    EXPECT_EQ(decideSwapCycle(GetParam().figures, GetParam().reserveBytes), GetParam().expected);
}

constexpr std::int64_t kMaxBytes = std::numeric_limits<std::int64_t>::max();
// Fits in 64 bits as a count of KiB, but not once multiplied by 1024 to give bytes.
constexpr std::int64_t kHugeKiB = kMaxBytes / 2;

MemoryFigures swapFigures(std::int64_t available, std::int64_t total, std::int64_t free)
{
    // The fields not set below keep their defaults; these three are enough for the rule to decide.
    MemoryFigures figures;
    figures.memAvailable = available;
    figures.swapTotal = total;
    figures.swapFree = free;
    return figures;
}

// Swap in use is total minus free, here mostly 4000 - 2000 = 2000 KiB. A reserve of 1 << 20 bytes
// adds 1024 KiB, so 3024 KiB available is just enough and 3000 is too little. An exact fit counts
// as room.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwapRule,
    testing::Values(SwapCase{"NoSwapAtAll", swapFigures(8000, 0, 0), 0, SwapCycleDecision::NoSwapInUse},
                    SwapCase{"SwapUnused", swapFigures(8000, 4000, 4000), 0, SwapCycleDecision::NoSwapInUse},
                    SwapCase{"UsedButNoRoom", swapFigures(1000, 4000, 2000), 0, SwapCycleDecision::NoRoom},
                    SwapCase{"RoomButNotForTheReserve", swapFigures(3000, 4000, 2000), 1 << 20,
                             SwapCycleDecision::NoRoom},
                    SwapCase{"RoomForSwapAndReserve", swapFigures(3024, 4000, 2000), 1 << 20,
                             SwapCycleDecision::Cycle},
                    SwapCase{"Unreadable", MemoryFigures{}, 0, SwapCycleDecision::Unknown},
                    // Figures whose bytes pass the 64-bit range saturate instead of wrapping.
                    SwapCase{"HugeAvailableMemory", swapFigures(kHugeKiB, 4000, 2000), 1 << 20,
                             SwapCycleDecision::Cycle},
                    SwapCase{"HugeSwapInUse", swapFigures(8000, kHugeKiB, 0), 1 << 20, SwapCycleDecision::NoRoom},
                    SwapCase{"HugeReserve", swapFigures(8000, 4000, 2000), kMaxBytes, SwapCycleDecision::NoRoom}),
    [](const testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

struct GroupCase {
    const char* name;
    // Written in MiB as headroom and then swapped amount, to keep the table readable; the test
    // turns them into bytes. A swapped amount of -1 means unknown.
    std::vector<GroupRoom> groups;
    SwapCycleDecision expected;
};

class AreaGroupRule : public testing::TestWithParam<GroupCase> {};

// An area of 100 MiB in use, memory to spare, a reserve of 10 MiB: only the groups decide.
TEST_P(AreaGroupRule, AnAreaComesBackOnlyWhereEveryGroupHasRoomForItsShare)
{
    constexpr std::int64_t MiB = 1 << 20;
    // In KiB: 8 GiB available and 1 GiB of swap in use, far more than the 110 MiB the area and
    // reserve need.
    MemoryFigures figures = swapFigures(8 << 20, 4 << 20, 3 << 20);
    // A copy, because the parameter is const and the amounts are scaled in place.
    std::vector<GroupRoom> groups = GetParam().groups;
    for (GroupRoom& group : groups) {
        group.headroomBytes *= MiB;
        // The unknown mark is kept as it is and not scaled to -1 MiB.
        group.swappedBytes = group.swappedBytes < 0 ? -1 : group.swappedBytes * MiB;
    }
    // The area's size is given in KiB, the reserve in bytes.
    EXPECT_EQ(decideAreaCycle(100 * 1024, figures, groups, 10 * MiB), GetParam().expected);
}

// A group's share is what it has in swap, at most the area's 100 MiB, and its headroom must hold
// the share plus 10. So 94 + 10 = 104 just fits, 500 is cut to 100 and fits in 110, and an unknown
// share counts as 100, too much for a headroom of 100. A group with nothing in swap passes even
// without headroom for the reserve.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaGroupRule,
    testing::Values(GroupCase{"NoGroup", {}, SwapCycleDecision::Cycle},
                    GroupCase{"RoomForItsSwapAndTheReserve", {{104, 94}}, SwapCycleDecision::Cycle},
                    GroupCase{"ItsSwapWouldPassItsLimit", {{56, 94}}, SwapCycleDecision::NoRoom},
                    GroupCase{"ItsSwapFitsButNotTheReserve", {{100, 94}}, SwapCycleDecision::NoRoom},
                    GroupCase{"NothingOfItInSwap", {{0, 0}}, SwapCycleDecision::Cycle},
                    GroupCase{"MoreInSwapThanTheAreaHolds", {{110, 500}}, SwapCycleDecision::Cycle},
                    GroupCase{"UnknownShareCountsTheWholeArea", {{100, -1}}, SwapCycleDecision::NoRoom},
                    GroupCase{"OneTightGroupAmongOthers", {{900, 94}, {56, 94}}, SwapCycleDecision::NoRoom}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

} // namespace
} // namespace platform

// The stop waits as systemd writes them, read back to compare with the program's 10 s.
TEST(ShutdownSettingsTimeSpan, ReadsSystemdSpansAndNothingElse)
{
    // A number without a unit counts as seconds, and parts add up: 1min 30s is 60000 + 30000.
    // "infinity" gives no value, as it has no length to compare.
    const std::vector<std::pair<std::string_view, std::optional<std::int64_t>>> cases = {
        {"10s", 10000},     {"10", 10000},       {" 10 s ", 10000}, {"10sec", 10000}, {"1min 30s", 90000},
        {"1m30s", 90000},   {"500ms", 500},      {"2.5s", 2500},    {"1h", 3600000},  {"10 seconds", 10000},
        {"", std::nullopt}, {"infinity", std::nullopt}, {"10x", std::nullopt}, {"-1s", std::nullopt},
        {"s", std::nullopt}, {"10s;", std::nullopt},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(platform::parseTimeSpanMs(text), ms) << text;
}

TEST(ShutdownSettingsNames, TheHelpersTwoNamesGoBothWays)
{
    for (const auto action : {platform::ShutdownAction::WriteServiceStopWait, platform::ShutdownAction::RemoveServiceStopWait})
        EXPECT_EQ(platform::shutdownActionNamed(platform::shutdownActionName(action)), action);
    // A name of the other set of actions must not be accepted here.
    EXPECT_EQ(platform::shutdownActionNamed("drop-file-cache"), std::nullopt);
}
