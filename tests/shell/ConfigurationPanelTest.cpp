/*
 * Runs the configuration panel's logic without a window. PanelControls carry the state of the
 * boxes, a FakeDesktop holds settings, autostart, clipboard and recent documents, and
 * RecordedEffects notes what the window was asked to do. The fixture passes all three to
 * applyConfiguration, and the tests compare its result with what reached the two fakes. Minutes
 * are checked first, then the choices are saved, then put in force, so a refusal at either of the
 * first two steps must leave window and autostart untouched. Further tests cover the restore at
 * start and the clean-up of a run.
 */
#include "shell/ConfigurationPanel.h"

#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::DesktopOutcome;
using settings::Configuration;

constexpr const char* kProgram = "/opt/Pelmar Free/pelmar-free";

// What the window was asked to put in force.
struct RecordedEffects : ConfigurationEffects {
    // Empty until a request is carried out, so a test can tell "never set" from "set to false".
    std::optional<bool> above;
    std::optional<bool> timed;
    int minutes = 0;
    // Counts refused requests too, so zero proves that nothing was even asked of the window.
    int calls = 0;
    bool keepsAbove = true; // the desktop can keep a window above the others

    bool setAlwaysOnTop(bool value) override
    {
        ++calls;
        // The result says whether the request holds. Where no window can be kept above, asking for
        // true fails and asking for false succeeds, as the window is not above anyway. Neither is
        // recorded in above.
        if (!keepsAbove)
            return !value;
        above = value;
        return true;
    }
    void setTimedRuns(bool value, int m) override
    {
        timed = value;
        minutes = m;
        ++calls;
    }
};

// GoogleTest builds a new fixture for each test, so desktop and effects start fresh there. Rows
// looped over inside one test share them unless the loop resets them.
class Panel : public testing::Test {
protected:
    platform::FakeDesktop desktop;
    RecordedEffects effects;

    ApplyResult apply(const PanelControls& controls)
    {
        return applyConfiguration(controls, desktop, effects, kProgram);
    }
    static PanelControls design()
    {
        PanelControls controls;
        // Text3 has to be filled in: an empty text is refused, and then nothing at all would be
        // applied.
        controls.text3 = " 45";
        return controls;
    }
};

TEST_F(Panel, Text3IsCheckedFirstAndARefusedValueAppliesNothing)
{
    const struct {
        const char* text3;
        std::optional<int> minutes;
    } rows[] = {
        {" 45", 45}, {"1", 1}, {"1440", 1440}, {"0", {}}, {"1441", {}}, {"abc", {}}, {"", {}}, {"4 5", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text3 + "\"");
        desktop.settings.clear();
        effects = {};
        // Clearing the settings does not reset this counter, so a refused row is compared with the
        // count from just before it.
        const int launchCalls = desktop.launchCalls;
        PanelControls controls = design();
        // Both boxes are ticked so that a refused apply which went on anyway would show in effects
        // and in the launch calls.
        controls.check4 = true;
        controls.check5 = true;
        controls.text3 = row.text3;
        const ApplyResult result = apply(controls);
        if (row.minutes) {
            ASSERT_TRUE(result.applied);
            EXPECT_EQ(result.applied->minutes, *row.minutes);
            EXPECT_EQ(result.minutesError, std::nullopt);
            EXPECT_EQ(result.status, lang::Text::ConfigApplied);
            // What was reported as applied must also be what the next start will read.
            EXPECT_EQ(settings::readConfiguration(desktop), result.applied);
        } else {
            EXPECT_EQ(result.applied, std::nullopt);
            EXPECT_EQ(result.minutesError, lang::Text::ConfigMinutesInvalid);
            EXPECT_EQ(result.status, lang::Text::ConfigNotApplied);
            EXPECT_TRUE(desktop.settings.empty());
            EXPECT_EQ(effects.calls, 0);
            EXPECT_EQ(desktop.launchCalls, launchCalls);
        }
    }
}

TEST_F(Panel, EachChoiceIsPutInForceByApply)
{
    // Ticking check1 with no method gives timed runs, because Automatique is then chosen; with
    // Manuelle it does not. The fakes are not reset between rows, so each row must also undo the
    // one before: check5 sets launchAtLogin in the third row and the fourth expects it false
    // again.
    const struct {
        const char* what;
        void (*choose)(PanelControls&);
        bool above, launch, timed;
        int minutes;
    } rows[] = {
        {"design", [](PanelControls&) {}, false, false, false, 45},
        {"Toujours visible", [](PanelControls& c) { c.check4 = true; }, true, false, false, 45},
        {"Lancer au démarrage", [](PanelControls& c) { c.check5 = true; }, false, true, false, 45},
        {"Automatique, every 10", [](PanelControls& c) { c.option1 = c.check1 = true; c.text3 = "10"; }, false, false, true, 10},
        {"Automatique alone", [](PanelControls& c) { c.option1 = true; }, false, false, false, 45},
        {"Manuelle, every 10", [](PanelControls& c) { c.option2 = c.check1 = true; c.text3 = "10"; }, false, false, false, 10},
        {"every 10, no method", [](PanelControls& c) { c.check1 = true; c.text3 = "10"; }, false, false, true, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PanelControls controls = design();
        row.choose(controls);
        ASSERT_TRUE(apply(controls).applied);
        EXPECT_EQ(effects.above, row.above);
        EXPECT_EQ(desktop.launchAtLogin, row.launch);
        // Holds in the rows without check5 too: the program's path is handed to the desktop even
        // when autostart is being switched off.
        EXPECT_EQ(desktop.launchProgram, kProgram);
        EXPECT_EQ(effects.timed, row.timed);
        EXPECT_EQ(effects.minutes, row.minutes);
    }
}

TEST_F(Panel, OptimiseEveryWithNoMethodChoosesAutomatique)
{
    const struct {
        const char* what;
        PanelControls before;
        bool option1, option2;
    } rows[] = {
        {"no method", {.check1 = true}, true, false},
        {"Manuelle", {.option2 = true, .check1 = true}, false, true},
        {"Automatique", {.option1 = true, .check1 = true}, true, false},
        {"unticked", {}, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PanelControls controls = row.before;
        // Changes the controls in place, and only when check1 is ticked and neither option is: an
        // explicit Manuelle stays, and an unticked box leaves both options off.
        chooseMethodForTimedRuns(controls);
        EXPECT_EQ(controls.option1, row.option1);
        EXPECT_EQ(controls.option2, row.option2);
    }
}

TEST_F(Panel, OptimiseEveryWithManuelleIsSavedAndSaidToNeedAutomatique)
{
    PanelControls controls = design();
    controls.option2 = controls.check1 = true;
    ApplyResult result = apply(controls);
    ASSERT_TRUE(result.applied);
    EXPECT_EQ(result.status, lang::Text::ConfigTimedNeedsAutomatic);
    EXPECT_TRUE(result.problems.empty());
    // The choice is saved as made, yet the window is told false, so no timer runs under Manuelle.
    EXPECT_EQ(effects.timed, false);
    EXPECT_EQ(settings::readConfiguration(desktop), result.applied);
    // The round trip is exact because " 45" is already the form in which minutes are shown.
    EXPECT_EQ(panelControls(*result.applied), controls);

    // With a choice that failed too, the message says both.
    desktop.clipboardPresent = false;
    // The hint about Automatique is the status only while nothing failed. Once the missing
    // clipboard adds a problem, the status becomes ConfigAppliedExcept and the hint moves to the
    // end of the list.
    controls.check2 = true;
    result = apply(controls);
    EXPECT_EQ(result.status, lang::Text::ConfigAppliedExcept);
    EXPECT_EQ(result.problems, (std::vector<std::string>{lang::text(lang::Text::ConfigNoClipboard),
                                                         lang::text(lang::Text::ConfigTimedNeedsAutomatic)}));
}

TEST_F(Panel, EachChoiceThatCannotBeAppliedSaysSoAndTheRestIsApplied)
{
    desktop.clipboardPresent = false;
    desktop.recentOutcome = {DesktopOutcome::Status::Unreadable, "/home/u/.local/share/recently-used.xbel", ""};
    // Unticked, the clean-ups need neither.
    EXPECT_TRUE(apply(design()).problems.empty());

    // Set after the first apply, because autostart is handed to the desktop even when check5 is
    // unticked, unlike the clean-ups, which are looked at only when ticked.
    desktop.launchOutcome = {DesktopOutcome::Status::NotWritable, "/home/u/.config/autostart/pelmar-free.desktop", ""};

    PanelControls controls = design();
    controls.check4 = controls.check5 = controls.check2 = controls.check3 = true;
    const ApplyResult result = apply(controls);
    ASSERT_TRUE(result.applied);
    // The order matters in the comparison: autostart, clipboard, recent documents. The autostart
    // message names the folder of the entry, not the file the outcome carries, while the recent
    // documents message names the file itself.
    const std::vector<std::string> expected = {
        lang::text(lang::Text::ConfigAutostartFailed, {"/home/u/.config/autostart"}),
        lang::text(lang::Text::ConfigNoClipboard),
        lang::text(lang::Text::ConfigRecentUnreadable, {"/home/u/.local/share/recently-used.xbel"}),
    };
    EXPECT_EQ(result.problems, expected);
    EXPECT_EQ(result.status, lang::Text::ConfigAppliedExcept);
    EXPECT_EQ(effects.above, true);
    EXPECT_TRUE(settings::readConfiguration(desktop)->launchAtLogin); // saved as chosen, to try again at start
}

// Settings that cannot be saved (a FIFO, a folder, a held lock): said with their place, and
// nothing is put in force, above all no autostart entry removed.
TEST_F(Panel, ChoicesThatCannotBeSavedAreNeitherSaidAppliedNorPutInForce)
{
    // Starts as true while check5 stays unticked, so an apply that went on after the failed save
    // would turn it off and be noticed.
    desktop.launchAtLogin = true;
    desktop.settingsOutcome = {DesktopOutcome::Status::NotWritable, "/home/u/.config/Pelmar Free/Pelmar Free.conf", ""};
    PanelControls controls = design();
    controls.check4 = controls.check1 = controls.option1 = true;
    const ApplyResult result = apply(controls);
    EXPECT_FALSE(result.applied);
    EXPECT_EQ(result.status, lang::Text::ConfigNotSaved);
    EXPECT_EQ(result.problems, std::vector<std::string>{lang::text(lang::Text::ConfigSettingsNotWritable,
                                                                   {"/home/u/.config/Pelmar Free/Pelmar Free.conf"})});
    EXPECT_EQ(effects.calls, 0);
    // Zero calls, not just an unchanged value: autostart must not be touched at all once saving
    // has failed.
    EXPECT_EQ(desktop.launchCalls, 0);
    EXPECT_EQ(desktop.launchAtLogin, true);
    EXPECT_FALSE(settings::readConfiguration(desktop));
}

TEST_F(Panel, AProgramAnotherUserCouldReplaceIsNamedInItsOwnMessage)
{
    // Only the program's path goes into the message; the detail about the folder's owner is not
    // part of it.
    desktop.launchOutcome = {DesktopOutcome::Status::Replaceable, "/tmp/x/pelmar-free", "/tmp/x belongs to user 1001"};
    PanelControls controls = design();
    controls.check5 = true;
    const ApplyResult result = apply(controls);
    EXPECT_EQ(result.problems,
              std::vector<std::string>{lang::text(lang::Text::ConfigAutostartReplaceable, {"/tmp/x/pelmar-free"})});
}

TEST_F(Panel, TheNextStartShowsTheChoicesAndPutsThemInForceWithoutAClick)
{
    std::vector<std::string> problems;
    // Without saved settings the restore returns nothing and stops there, instead of putting the
    // design values in force, which would switch autostart off.
    EXPECT_EQ(restoreConfiguration(desktop, effects, kProgram, problems), std::nullopt);
    EXPECT_EQ(effects.calls, 0);
    EXPECT_EQ(desktop.launchCalls, 0); // nothing applied yet: an entry of the user's own is left alone

    PanelControls controls;
    controls.option1 = controls.check1 = controls.check4 = controls.check5 = controls.check6 = true;
    controls.check2 = controls.check3 = true;
    controls.text3 = "\t30 ";
    ASSERT_TRUE(apply(controls).applied);

    // Only the settings map is carried over, as after a real restart. Whatever shows up in
    // restarted and atStart must therefore come from the restore, not from the apply above.
    platform::FakeDesktop restarted;
    restarted.settings = desktop.settings;
    RecordedEffects atStart;
    const std::optional<Configuration> saved = restoreConfiguration(restarted, atStart, kProgram, problems);
    ASSERT_TRUE(saved);
    // The same list went through both restores, so this covers the one that found nothing saved as
    // well.
    EXPECT_TRUE(problems.empty());
    PanelControls shown = controls;
    // The one control that comes back changed: "\t30 " is saved as the number 30 and shown again
    // as " 30".
    shown.text3 = " 30";
    EXPECT_EQ(panelControls(*saved), shown);
    EXPECT_EQ(atStart.above, true);
    EXPECT_EQ(restarted.launchAtLogin, true);
    EXPECT_EQ(atStart.timed, true);
    EXPECT_EQ(atStart.minutes, 30);
}

TEST_F(Panel, EachRunEmptiesWhatItsBoxesSay)
{
    const struct {
        bool clipboard, documents;
    } rows[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& row : rows) {
        // A new desktop for each row keeps the clear counts at 0 or 1.
        platform::FakeDesktop fresh;
        Configuration c;
        c.cleanClipboard = row.clipboard;
        c.cleanDocuments = row.documents;
        EXPECT_TRUE(cleanUpForRun(c, fresh).empty());
        // An unticked box must leave its data alone, so the zero matters as much as the one.
        EXPECT_EQ(fresh.clipboardClears, row.clipboard ? 1 : 0);
        EXPECT_EQ(fresh.recentClears, row.documents ? 1 : 0);
    }
    desktop.clipboardPresent = false;
    desktop.recentOutcome = {DesktopOutcome::Status::Unreadable, "/x/recently-used.xbel", "does not parse"};
    Configuration both;
    both.cleanClipboard = both.cleanDocuments = true;
    // Both problems are expected: a missing clipboard must not keep the recent documents from
    // being tried.
    EXPECT_EQ(cleanUpForRun(both, desktop).size(), 2u);
}

} // namespace

// Where no window can be kept above, a ticked "Toujours visible" is not reported as applied;
// unticked, there is nothing to say.
TEST_F(Panel, StayOnTopWhereNoWindowCanBeKeptAboveIsNotReportedAsApplied)
{
    effects.keepsAbove = false;
    // Unticked, the window is asked for false, which succeeds even here, so no problem is listed.
    EXPECT_TRUE(apply(design()).problems.empty());
    PanelControls controls = design();
    controls.check4 = true;
    const ApplyResult result = apply(controls);
    EXPECT_EQ(result.problems, std::vector<std::string>{lang::text(lang::Text::ConfigNoStayOnTop)});
    EXPECT_EQ(result.status, lang::Text::ConfigAppliedExcept);
    // Still empty after both applies, since RecordedEffects notes no value while keepsAbove is
    // false.
    EXPECT_EQ(effects.above, std::nullopt);
}
