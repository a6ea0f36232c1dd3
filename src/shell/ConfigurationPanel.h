#pragma once

// The "Configuration :" panel's "&Appliquer": Text3 checked first (nothing is applied while
// it is refused), the choices saved in the per-user settings, and each one put in force at
// once: the window above the others, start at login, the timed runs. The next start reads
// them back and puts them in force without a click. Each run, clicked or timed, also
// empties the clipboard and the recent-documents list when those boxes are ticked.
// Plain C++: the window reads its controls into PanelControls and shows what comes back.

#include "lang/RunTimeTexts.h"
#include "settings/Configuration.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Desktop;
}

// What the panel's controls hold, a box counting as ticked only in its checked state.
struct PanelControls {
    bool option1 = false; // "&Automatique"
    bool option2 = false; // "&Manuelle"
    bool check4 = false;  // "Toujours visible"
    bool check5 = false;  // "Lancer au démarrage"
    bool check6 = false;  // "Lancer réduit"
    bool check3 = false;  // "Nettoyer mes documents"
    bool check2 = false;  // "Nettoyez la press papier"
    bool check1 = false;  // "Optimisez chaque"
    std::string text3;    // the minutes

    bool operator==(const PanelControls&) const = default;
};

// "Optimisez chaque" ticked while neither method is chosen chooses "&Automatique", the only
// one that makes its runs.
void chooseMethodForTimedRuns(PanelControls& controls);

// The controls that show a configuration.
PanelControls panelControls(const settings::Configuration& configuration);

// What the window puts in force for the panel.
class ConfigurationEffects {
public:
    virtual ~ConfigurationEffects() = default;
    // false where the desktop cannot keep a window above the others (nothing changed then).
    virtual bool setAlwaysOnTop(bool above) = 0;
    virtual void setTimedRuns(bool timed, int minutes) = 0;
};

// The two messages of the panel are named, not written out, so that the window can show
// them again in another language.
struct ApplyResult {
    // nullopt: nothing changed, Text3 being refused or the choices not saved
    std::optional<settings::Configuration> applied;
    std::optional<lang::Text> minutesError;   // the message beside Text3
    std::vector<std::string> problems;        // one for each choice that could not be applied
    // The panel's line: done, done but (what the message says, or timed runs that need
    // "&Automatique"), refused, or not saved.
    lang::Text status = lang::Text::ConfigApplied;
};

// "&Appliquer". `program` is the program's absolute path, for the autostart entry.
ApplyResult applyConfiguration(const PanelControls& controls, platform::Desktop& desktop,
                               ConfigurationEffects& effects, const std::string& program);

// At start: the saved choices put in force, returned for the panel to show; nullopt (and
// nothing done) when none were ever applied. Problems go to `problems`, for the debug log.
std::optional<settings::Configuration> restoreConfiguration(platform::Desktop& desktop, ConfigurationEffects& effects,
                                                            const std::string& program,
                                                            std::vector<std::string>& problems);

// The clean-ups of one run; what failed, for the debug log.
std::vector<std::string> cleanUpForRun(const settings::Configuration& configuration, platform::Desktop& desktop);
