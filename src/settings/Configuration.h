#pragma once

// The choices of the "Configuration :" panel, as "&Appliquer" saves them in the per-user
// settings (the file of the language choice, a group of their own) and as the next start
// reads them back. Plain C++ over the Desktop's settings store.

#include "Setting.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Desktop;
}

namespace settings {

// Option1 "&Automatique" / Option2 "&Manuelle"; None while neither has been chosen.
enum class Method { None, Automatic, Manual };

inline constexpr int kMinMinutes = 1;
inline constexpr int kMaxMinutes = 1440; // one day
inline constexpr int kDesignMinutes = 45; // Text3 as designed

struct Configuration {
    Method method = Method::None;
    bool alwaysOnTop = false;    // Check4 "Toujours visible"
    bool launchAtLogin = false;  // Check5 "Lancer au démarrage"
    bool startHidden = false;    // Check6 "Lancer réduit"
    bool cleanDocuments = false; // Check3 "Nettoyer mes documents"
    bool cleanClipboard = false; // Check2 "Nettoyez la press papier"
    bool optimiseEvery = false;  // Check1 "Optimisez chaque"
    int minutes = kDesignMinutes; // Text3, kMinMinutes to kMaxMinutes

    // Runs come on their own only with "Automatique" and "Optimisez chaque" both chosen.
    bool timedRuns() const { return method == Method::Automatic && optimiseEvery; }

    bool operator==(const Configuration&) const = default;
};

// The settings group and its keys, one a control.
inline constexpr const char* kGroup = "CONFIGURATION";
namespace key {
inline constexpr Key<std::string> kMethod{kGroup, "Method"}; // "Automatic", "Manual" or "None"
inline constexpr Key<bool> kAlwaysOnTop{kGroup, "AlwaysOnTop"};
inline constexpr Key<bool> kLaunchAtLogin{kGroup, "LaunchAtLogin"};
inline constexpr Key<bool> kStartHidden{kGroup, "StartHidden"};
inline constexpr Key<bool> kCleanDocuments{kGroup, "CleanDocuments"};
inline constexpr Key<bool> kCleanClipboard{kGroup, "CleanClipboard"};
inline constexpr Key<bool> kOptimiseEvery{kGroup, "OptimiseEvery"};
inline constexpr Key<int> kMinutes{kGroup, "Minutes"};
} // namespace key

// Text3's minutes: a whole number from kMinMinutes to kMaxMinutes in ASCII digits, blanks
// (spaces, tabs) around it allowed; nullopt for anything else ("", "4 5", "-3", "1e3").
std::optional<int> parseMinutes(std::string_view text);
// What Text3 may hold while it is typed in, for the edit box's filter (a validator): digits
// with blanks around them, their value not above kMaxMinutes. Acceptable is what
// parseMinutes takes; Intermediate may still become it ("", "0", blanks alone); Invalid
// never can (a letter, a sign, a blank between digits, a value too large): the key is refused.
enum class MinutesInput { Acceptable, Intermediate, Invalid };
MinutesInput checkMinutesInput(std::string_view text);
// The minutes as Text3 shows them: behind a blank, as designed (" 45").
std::string minutesText(int minutes);

// The choices saved by the last Apply; nullopt when nothing was ever applied. A value that
// does not read back (a minutes figure out of range, an unknown method) gives that
// control's design value.
std::optional<Configuration> readConfiguration(platform::Desktop& desktop);
// Saved key by key up to the first that cannot be, whose outcome is returned.
platform::DesktopOutcome writeConfiguration(platform::Desktop& desktop, const Configuration& configuration);

} // namespace settings
