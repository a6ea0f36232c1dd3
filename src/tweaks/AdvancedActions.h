#pragma once

// What the advanced window's "&Appliquer" does with its six boxes, in plain C++: which
// kernel actions run now, the swap emptied at quit, and the message that tells each ticked
// box's measured effect or why it failed.

#include "platform/Reclaim.h"
#include "platform/System.h"

#include <array>
#include <string>
#include <vector>

namespace tweaks {

using OptionTicks = std::array<bool, 6>; // PelmarCB1(0) .. PelmarCB1(5)

struct ReclaimPlan {
    const platform::ReclaimOptions* options = &platform::kReclaimOptions; // the system's table
    std::vector<platform::ReclaimAction> now; // in the boxes' order
    bool swapAtQuit = false;
    bool l2Cache = false;
    bool noSetting = false; // another box without an action on this system was ticked
};
// The plan of the ticked boxes in `options`, the table of the system (System::reclaimOptions).
ReclaimPlan planReclaim(const OptionTicks& ticks, const platform::ReclaimOptions& options = platform::kReclaimOptions);

struct ReclaimOutcome {
    std::vector<std::string> lines; // the message, a line each, in the boxes' order
    bool armSwap = false;           // the swap is to be emptied at quit
};
// The message after `run` (the actions of `plan.now`). When the run could not start at all
// (no pkexec, authentication dismissed or refused ...) the message says so alone and
// nothing is armed either.
ReclaimOutcome reclaimOutcome(const ReclaimPlan& plan, const platform::ReclaimRun& run);
// Whether `run` of `plan` arms the swap at quit (ReclaimOutcome::armSwap), without a text.
bool swapArmedBy(const ReclaimPlan& plan, const platform::ReclaimRun& run);

// The swap at quit, armed for this run of the program only.
void armSwapAtQuit();
bool swapAtQuitArmed();
void disarmSwapAtQuit();
// At quit, when armed: empties the swap through the system if swap is in use and the
// available memory holds it plus the optimisation run's reserve; otherwise skips. Returns
// what happened, for the log.
std::string runSwapAtQuit(platform::System& system);

} // namespace tweaks
