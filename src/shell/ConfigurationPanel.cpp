#include "ConfigurationPanel.h"

#include "lang/RunTimeTexts.h"
#include "platform/Desktop.h"
#include "settings/Application.h"

#include <filesystem>

namespace {

using lang::Text;
using settings::Configuration;
using settings::Method;

std::optional<Configuration> configurationFrom(PanelControls controls)
{
    const std::optional<int> minutes = settings::parseMinutes(controls.text3);
    if (!minutes)
        return std::nullopt;
    // A panel that shows "Optimisez chaque" with no method (saved so by an earlier version)
    // gets the method a click on the box would have chosen: the runs it asks for are made.
    chooseMethodForTimedRuns(controls);
    Configuration c;
    c.method = controls.option1 ? Method::Automatic : controls.option2 ? Method::Manual : Method::None;
    c.alwaysOnTop = controls.check4;
    c.launchAtLogin = controls.check5;
    c.startHidden = controls.check6;
    c.cleanDocuments = controls.check3;
    c.cleanClipboard = controls.check2;
    c.optimiseEvery = controls.check1;
    c.minutes = *minutes;
    return c;
}

// Puts the choices in force; one message for each that could not be.
std::vector<std::string> putInForce(const Configuration& c, platform::Desktop& desktop, ConfigurationEffects& effects,
                                    const std::string& program)
{
    std::vector<std::string> problems;
    if (!effects.setAlwaysOnTop(c.alwaysOnTop))
        problems.push_back(lang::text(Text::ConfigNoStayOnTop));
    const platform::DesktopOutcome autostart =
        desktop.setLaunchAtLogin(c.launchAtLogin, settings::kApplicationTitle, program);
    if (autostart.status == platform::DesktopOutcome::Status::Replaceable)
        problems.push_back(lang::text(Text::ConfigAutostartReplaceable, {autostart.location}));
    else if (!autostart.ok())
        problems.push_back(
            lang::text(Text::ConfigAutostartFailed, {std::filesystem::path(autostart.location).parent_path().string()}));
    effects.setTimedRuns(c.timedRuns(), c.minutes);
    if (c.cleanClipboard && !desktop.hasClipboard())
        problems.push_back(lang::text(Text::ConfigNoClipboard));
    if (c.cleanDocuments) {
        const platform::DesktopOutcome recent = desktop.checkRecentDocuments();
        if (!recent.ok())
            problems.push_back(lang::text(Text::ConfigRecentUnreadable, {recent.location}));
    }
    return problems;
}

} // namespace

void chooseMethodForTimedRuns(PanelControls& controls)
{
    if (controls.check1 && !controls.option1 && !controls.option2)
        controls.option1 = true;
}

PanelControls panelControls(const Configuration& c)
{
    PanelControls controls;
    controls.option1 = c.method == Method::Automatic;
    controls.option2 = c.method == Method::Manual;
    controls.check4 = c.alwaysOnTop;
    controls.check5 = c.launchAtLogin;
    controls.check6 = c.startHidden;
    controls.check3 = c.cleanDocuments;
    controls.check2 = c.cleanClipboard;
    controls.check1 = c.optimiseEvery;
    controls.text3 = settings::minutesText(c.minutes);
    return controls;
}

ApplyResult applyConfiguration(const PanelControls& controls, platform::Desktop& desktop,
                               ConfigurationEffects& effects, const std::string& program)
{
    ApplyResult result;
    const std::optional<Configuration> configuration = configurationFrom(controls);
    if (!configuration) {
        result.minutesError = Text::ConfigMinutesInvalid;
        result.status = Text::ConfigNotApplied;
        return result;
    }
    // Choices that could not be saved are not put in force either: the next start would not
    // find them, and the autostart entry is not removed for a choice that was not kept.
    if (const platform::DesktopOutcome saved = settings::writeConfiguration(desktop, *configuration); !saved.ok()) {
        result.problems.push_back(lang::text(Text::ConfigSettingsNotWritable, {saved.location}));
        result.status = Text::ConfigNotSaved;
        return result;
    }
    result.applied = configuration;
    result.problems = putInForce(*configuration, desktop, effects, program);
    // "Optimisez chaque" with "Manuelle" is saved as shown, but makes no run: said, never silent.
    const bool timedRunsRefused = configuration->optimiseEvery && configuration->method == Method::Manual;
    if (!result.problems.empty()) {
        if (timedRunsRefused)
            result.problems.push_back(lang::text(Text::ConfigTimedNeedsAutomatic));
        result.status = Text::ConfigAppliedExcept;
    } else {
        result.status = timedRunsRefused ? Text::ConfigTimedNeedsAutomatic : Text::ConfigApplied;
    }
    return result;
}

std::optional<Configuration> restoreConfiguration(platform::Desktop& desktop, ConfigurationEffects& effects,
                                                  const std::string& program, std::vector<std::string>& problems)
{
    const std::optional<Configuration> configuration = settings::readConfiguration(desktop);
    // Replaces whatever the caller's list held; with nothing saved the list is left untouched.
    if (configuration)
        problems = putInForce(*configuration, desktop, effects, program);
    return configuration;
}

std::vector<std::string> cleanUpForRun(const Configuration& c, platform::Desktop& desktop)
{
    std::vector<std::string> failures;
    // The tick is tested first, so an unticked clipboard is never emptied, and a failure here does
    // not stop the next clean-up.
    if (c.cleanClipboard && !desktop.clearClipboard())
        failures.push_back("the clipboard could not be emptied");
    if (c.cleanDocuments) {
        const platform::DesktopOutcome recent = desktop.clearRecentDocuments();
        if (!recent.ok())
            failures.push_back("the recent-documents list " + recent.location + " was left as it is: " + recent.detail);
    }
    return failures;
}
