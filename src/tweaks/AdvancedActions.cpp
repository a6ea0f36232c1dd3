/*
 * Turns the ticks of the advanced window into memory-reclaim actions, and the figures measured
 * around those actions into message lines. planReclaim sorts the ticked boxes into actions to run
 * now, a swap cycle kept for the quit, and flags for boxes that have no action on this system. The
 * caller runs the plan's immediate actions itself and hands the run to reclaimOutcome, which walks
 * the same option table again to build the message. Arming the swap is a separate call that sets a
 * flag shared by the whole process, and runSwapAtQuit consumes that flag at the end.
 */
#include "AdvancedActions.h"

#include "lang/RunTimeTexts.h"
#include "optimiser/FillMemory.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tweaks {

namespace {

using platform::MemoryFigures;
using platform::ReclaimAction;
using platform::ReclaimResult;
using platform::ReclaimRun;
using lang::Text;

// The memory figures count in KiB but the reserve in runSwapAtQuit counts in bytes, so each needs
// its own divisor to reach MiB.
constexpr std::int64_t kKiBPerMiB = 1024;
constexpr std::int64_t kBytesPerMiB = std::int64_t(1) << 20;
// Above any memory figure: what is not available is counted down from it.
constexpr std::int64_t kNothingAvailable = std::int64_t(1) << 60;

// Atomic so that it can be set and read from different threads without a lock.
std::atomic<bool> s_swapArmed{false};

// CompactMemory leaves the switch to reach the last return, which also gives a label to a value
// outside the enumeration.
Text labelOf(ReclaimAction action)
{
    switch (action) {
    case ReclaimAction::DropFileCache:
        return Text::ReclaimFileCache;
    case ReclaimAction::CycleSwap:
        return Text::ReclaimSwap;
    case ReclaimAction::DropKernelObjects:
        return Text::ReclaimKernel;
    case ReclaimAction::DropAllCaches:
        return Text::ReclaimAllCaches;
    case ReclaimAction::EmptyWorkingSets:
        return Text::ReclaimWorkingSets;
    case ReclaimAction::ClearPageFileAtShutdown:
        return Text::ReclaimPageFile;
    case ReclaimAction::FlushSystemCache:
        return Text::ReclaimSystemCache;
    case ReclaimAction::PurgeSystemCaches:
        return Text::ReclaimStandbyList;
    case ReclaimAction::CompactMemory:
        break;
    }
    return Text::ReclaimCompaction;
}

// The KiB an action's lines held, -1 when one of them is unknown.
std::int64_t heldKiB(ReclaimAction action, const MemoryFigures& figures)
{
    std::vector<std::int64_t> lines;
    switch (action) {
    case ReclaimAction::DropFileCache:
        lines = {figures.cached, figures.buffers};
        break;
    case ReclaimAction::DropKernelObjects:
        lines = {figures.sReclaimable};
        break;
    case ReclaimAction::DropAllCaches:
        lines = {figures.cached, figures.buffers, figures.sReclaimable};
        break;
    case ReclaimAction::CycleSwap:
        // Tested before the subtraction, because an unknown figure would yield a plausible amount:
        // a total of 2048 with a free figure of -1 would give 2049.
        if (figures.swapTotal < 0 || figures.swapFree < 0)
            return -1;
        lines = {figures.swapTotal - figures.swapFree};
        break;
    case ReclaimAction::CompactMemory:
    case ReclaimAction::ClearPageFileAtShutdown:
        return -1;
    case ReclaimAction::EmptyWorkingSets:
    case ReclaimAction::FlushSystemCache:
    case ReclaimAction::PurgeSystemCaches:
        // Windows tells no cache figures apart: these are told by the growth of the
        // available memory, which is what they held less.
        if (figures.memAvailable < 0)
            return -1;
        // Turns growth into a fall, so that freedMiB can subtract in the same direction for every
        // action: available memory going from 1000 to 5000 KiB lowers this result by 4000,
        // reported as 3 MiB.
        return kNothingAvailable - figures.memAvailable;
    }
    std::int64_t sum = 0;
    for (const std::int64_t line : lines) {
        // One unknown line makes the whole sum unknown, since a partial sum could not be compared
        // with a complete one.
        if (line < 0)
            return -1;
        sum += line;
    }
    return sum;
}

// What an action gave back, in whole MiB; never below 0 (caches refill as the system runs).
std::string freedMiB(const ReclaimResult& result)
{
    const std::int64_t before = heldKiB(result.action, result.before);
    const std::int64_t after = heldKiB(result.action, result.after);
    // An unknown side counts as nothing freed. Subtracting the -1 instead would claim all of the
    // other side: 500000 KiB before and -1 after would read as 488 MiB.
    const std::int64_t freed = before < 0 || after < 0 ? 0 : std::max<std::int64_t>(0, before - after);
    return std::to_string(freed / kKiBPerMiB);
}

std::string resultLine(const ReclaimResult& result)
{
    const std::string label = lang::text(labelOf(result.action));
    switch (result.outcome) {
    case ReclaimResult::Outcome::Done:
        // Compaction and the page file setting have no amount to tell, as heldKiB answers -1 for
        // both. They leave with their own texts before the general line, which would show 0 MiB
        // for them.
        if (result.action == ReclaimAction::CompactMemory)
            return lang::text(Text::ReclaimCompacted);
        if (result.action == ReclaimAction::CycleSwap)
            return lang::text(Text::ReclaimSwapDone, {freedMiB(result)});
        if (result.action == ReclaimAction::ClearPageFileAtShutdown)
            return lang::text(Text::ReclaimPageFileSet);
        return lang::text(Text::ReclaimFreed, {label, freedMiB(result)});
    case ReclaimResult::Outcome::Failed:
        // Without a positive error number the line says only that the result is unknown, even if
        // an error text came with it.
        if (result.error <= 0)
            return lang::text(Text::ReclaimUnknown, {label});
        // The text that came with the result wins; strerror serves only when that text is empty.
        return lang::text(Text::ReclaimFailed,
                          {label, std::to_string(result.error),
                           result.errorText.empty() ? std::string(std::strerror(result.error)) : result.errorText});
    case ReclaimResult::Outcome::Skipped:
        if (result.reason == "no-swap")
            return lang::text(Text::ReclaimNoSwap, {label});
        if (result.reason == "no-room")
            return lang::text(Text::ReclaimNoRoom, {label});
        if (result.reason == "already")
            return lang::text(Text::ReclaimPageFileAlready);
        if (result.reason == "cancelled")
            return lang::text(Text::ReclaimNotElevated, {label});
        if (result.reason == "no-helper")
            return lang::text(Text::ReclaimNoHelper, {label});
        // A skip for a reason not listed above ends in the "unsupported" line below.
        break;
    }
    return lang::text(Text::ReclaimUnsupported, {label});
}

// Ran shares the text of a failed helper only to complete the switch: reclaimOutcome asks for a
// text only when the status is something else.
Text statusText(ReclaimRun::Status status)
{
    switch (status) {
    case ReclaimRun::Status::NoLauncher:
        return Text::ReclaimNoPkexec;
    case ReclaimRun::Status::Cancelled:
        return Text::ReclaimCancelled;
    case ReclaimRun::Status::Refused:
        return Text::ReclaimRefused;
    case ReclaimRun::Status::HelperMissing:
        return Text::ReclaimHelperMissing;
    case ReclaimRun::Status::HelperFailed:
    case ReclaimRun::Status::Ran:
        break;
    }
    return Text::ReclaimHelperFailed;
}

// A negative figure shows as 0, and the division drops the remainder: 1535 KiB gives 1.
std::string mib(std::int64_t kib)
{
    return std::to_string(std::max<std::int64_t>(0, kib) / kKiBPerMiB);
}

} // namespace

ReclaimPlan planReclaim(const OptionTicks& ticks, const platform::ReclaimOptions& options)
{
    ReclaimPlan plan;
    // The plan keeps the table's address, not a copy, and reclaimOutcome reads it later, so the
    // table must outlive the plan.
    plan.options = &options;
    for (const platform::ReclaimOption& option : options) {
        // The box number indexes the ticks unchecked, so each one in the table must lie within 0
        // to 5.
        if (!ticks[static_cast<std::size_t>(option.box)])
            continue;
        if (!option.action)
            (option.box == platform::kL2CacheBox ? plan.l2Cache : plan.noSetting) = true;
        else if (*option.action == ReclaimAction::CycleSwap)
            plan.swapAtQuit = true;
        else
            plan.now.push_back(*option.action);
    }
    return plan;
}

bool swapArmedBy(const ReclaimPlan& plan, const ReclaimRun& run)
{
    // When nothing had to run now, the run's status is not consulted, so the swap box ticked alone
    // arms the swap. Ticked with other boxes, it arms only if their run took place.
    return plan.swapAtQuit && (plan.now.empty() || run.status == ReclaimRun::Status::Ran);
}

ReclaimOutcome reclaimOutcome(const ReclaimPlan& plan, const ReclaimRun& run)
{
    ReclaimOutcome outcome;
    if (!plan.now.empty() && run.status != ReclaimRun::Status::Ran) {
        outcome.lines.push_back(lang::text(statusText(run.status)));
        return outcome;
    }
    const ReclaimResult* firstDone = nullptr;
    const ReclaimResult* lastDone = nullptr;
    // The table sets the order of the lines, whatever order the results arrived in.
    for (const platform::ReclaimOption& option : *plan.options) {
        if (!option.action) {
            if (option.box == platform::kL2CacheBox ? plan.l2Cache : plan.noSetting)
                outcome.lines.push_back(lang::text(option.box == platform::kL2CacheBox ? Text::ReclaimL2Cache
                                                                                       : Text::ReclaimNoSetting));
            continue;
        }
        if (*option.action == ReclaimAction::CycleSwap) {
            if (swapArmedBy(plan, run)) {
                outcome.lines.push_back(lang::text(Text::ReclaimSwapArmed));
                outcome.armSwap = true;
            }
            continue;
        }
        // Results are matched by action and must also have been planned: one that nobody asked for
        // adds no line, and a planned action without a result adds none either.
        for (const ReclaimResult& result : run.results) {
            if (result.action != *option.action
                || std::find(plan.now.begin(), plan.now.end(), result.action) == plan.now.end())
                continue;
            outcome.lines.push_back(resultLine(result));
            if (result.outcome == ReclaimResult::Outcome::Done) {
                // The first success stays fixed while the last moves on, so the closing line spans
                // free memory from before the one to after the other. Both point into the run's
                // results, which stay unchanged here.
                firstDone = firstDone ? firstDone : &result;
                lastDone = &result;
            }
        }
    }
    if (firstDone && firstDone->before.memFree >= 0 && lastDone->after.memFree >= 0)
        outcome.lines.push_back(
            lang::text(Text::ReclaimFreeMemory, {mib(firstDone->before.memFree), mib(lastDone->after.memFree)}));
    return outcome;
}

void armSwapAtQuit()
{
    s_swapArmed = true;
}

bool swapAtQuitArmed()
{
    return s_swapArmed;
}

void disarmSwapAtQuit()
{
    s_swapArmed = false;
}

std::string runSwapAtQuit(platform::System& system)
{
    // Reads and clears the flag in one step, so one arming leads to at most one cycle even if this
    // is called twice.
    if (!s_swapArmed.exchange(false))
        return "swap at quit: not armed";
    const auto figures = system.memoryFigures();
    const std::int64_t reserve = optimiser::memoryReserve(system.memoryStatus().totalPhys, system.memoryLimit());
    // Missing figures become Unknown here, so the NoRoom case can read them without a test of its
    // own.
    switch (figures ? platform::decideSwapCycle(*figures, reserve) : platform::SwapCycleDecision::Unknown) {
    case platform::SwapCycleDecision::NoSwapInUse:
        return "swap at quit: skipped, no swap in use";
    case platform::SwapCycleDecision::NoRoom:
        return "swap at quit: skipped, " + mib(figures->swapTotal - figures->swapFree) + " MiB swapped do not fit in "
               + mib(figures->memAvailable) + " MiB available less the reserve of "
               + std::to_string(reserve / kBytesPerMiB) + " MiB";
    case platform::SwapCycleDecision::Unknown:
        return "swap at quit: skipped, the memory figures cannot be read";
    case platform::SwapCycleDecision::Cycle:
        break;
    }
    const ReclaimAction cycle[] = {ReclaimAction::CycleSwap};
    const ReclaimRun run = system.reclaim(cycle);
    // The empty test also protects the call to front() below.
    if (run.status != ReclaimRun::Status::Ran || run.results.empty())
        return "swap at quit: the helper did not run (" + run.detail + ")";
    return "swap at quit: " + platform::formatResultLine(run.results.front());
}

} // namespace tweaks
