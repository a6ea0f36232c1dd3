#pragma once

// The five shutdown and menu tweaks of the "RezIreredo :" panel, as plain logic over the
// ticks of its boxes and the value of its progress bar. The main window owns the boxes
// PelmarCB6 .. PelmarCB10, PelmarPBar1, Label23 and Timer4, and calls these.

#include "Registre.h"

#include "platform/ShutdownSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class System;
}

namespace tweaks {

inline constexpr std::size_t kTweakCount = 5;

// One tick a box, in the order the tweaks are handled: PelmarCB6, PelmarCB7, PelmarCB8,
// PelmarCB9, PelmarCB10.
using TweakTicks = std::array<bool, kTweakCount>;
// The boxes as the window is designed: only PelmarCB7 ticked.
inline constexpr TweakTicks kDesignTicks = {false, true, false, false, false};

// The registry work of an Apply (PelmarCmd2): for each box in turn, the writes of its row
// when it is ticked, the deletes (or the other writes) when it is not, each row in its
// own order, all in one registry batch (each hive file written once). What could not be
// written: one message for each root whose hive refused a change (its name and why), one
// when the batch's end failed; empty when everything was written.
std::vector<std::string> applyTweaks(const TweakTicks& ticked);

// The state of the boxes at load: each box whose value in the user's
// "Control Panel\Desktop" equals its row's number is ticked; no box is ever unticked.
TweakTicks ReadTweakState(TweakTicks designTicked);

// The equality of a registry value with a number: empty equals 0, an integer equals
// itself, a text equals the number its characters before the first NUL read as.
bool valueEqualsNumber(const Registre::RegValue& value, std::int32_t number);

// Where the system's boxes act on settings of its own (Linux; System::shutdownOptions):
// the boxes whose setting is in force with the program's value are ticked, none unticked.
TweakTicks readSettingsInForce(platform::System& system, TweakTicks designTicked);
// The changes of an Apply: one for each box that has a setting, ticked or not.
std::vector<platform::ShutdownChange> shutdownChanges(const platform::ShutdownOptions& options,
                                                      const TweakTicks& ticked);
// Runs them on any thread; what the system throws makes each change a failure with its
// reason.
std::vector<platform::ShutdownResult> changeShutdownSettings(platform::System& system,
                                                             const std::vector<platform::ShutdownChange>& changes);
// Each change failed, for `why`.
std::vector<platform::ShutdownResult> failedChanges(const std::vector<platform::ShutdownChange>& changes,
                                                    const std::string& why);
// The message once they are back: one line a box, in the panel's order; a box without a
// setting says that the system has none.
std::vector<std::string> shutdownOutcomeLines(const platform::ShutdownOptions& options,
                                              const std::vector<platform::ShutdownResult>& results);

// One tick of Timer4: the bar's value plus 8.5, rounded half to even (from an even value
// that adds 8). The bar holds anything above 100 as 100.
inline constexpr int kApplyProgressStart = 0;
inline constexpr int kApplyProgressEnd = 100;
int applyProgressStep(int value);
// After the step: when true, the bar and Label23 are hidden, Timer4 stops and the main
// window takes input again.
bool applyProgressDone(int value);

} // namespace tweaks
