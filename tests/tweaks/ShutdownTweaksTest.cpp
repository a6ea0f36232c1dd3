/*
 * Checks how the five boxes of the shutdown tweaks become registry writes and deletes, how stored
 * values become ticks again, and what Apply reports when a hive cannot be written. The fixture
 * installs a fake system, and both the tweaks and the reading helpers work on its hives. A test
 * that needs the order of calls, a refused hive or real hive files points system.registryInUse at
 * another registry before it applies. The remaining tests need no registry: they check the number
 * comparison, the Linux settings with their outcome lines, and the steps of the progress bar.
 */
#include "RecordingRegistry.h"
#include "RegistryValues.h"

#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeSystem.h"
#include "tweaks/ShutdownTweaks.h"

#ifndef _WIN32
#include "platform/registry/linux/FileRegistry.h"
#include "support/TempFolder.h"
#endif

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace reg = platform::registry;
using tweaks::TweakTicks;
using testing::ElementsAre;

// RecordingRegistry shortens exactly these two paths to "D" and "C", so the expected change lists
// below depend on both spellings.
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kControl = "SYSTEM\\CurrentControlSet\\Control";
// The ticks go by position: HungAppTimeOut, WaitToKillServiceTimeout, WaitToKillAppTimeout,
// AutoEndTasks, MenuShowDelay.
constexpr TweakTicks kAllTicked = {true, true, true, true, true};
constexpr TweakTicks kNoneTicked = {false, false, false, false, false};

using Values = std::vector<std::pair<const char*, registryvalues::Stored>>;
using registryvalues::dword;
using registryvalues::sz;

// The registry keeps what a run wrote for the next start of the program.
class ShutdownTweaksTest : public testing::Test {
protected:
    // Writes straight to the hives, past Registre, so a test can store types and bytes that Apply
    // itself would not write.
    void putDesktop(const Values& values)
    {
        for (const auto& [name, value] : values)
            registryvalues::put(system.hives, reg::kHkeyCurrentUser, kDesktop, name, value);
    }

    // Reads through Registre, as the program does. A value that is not there comes back as an
    // empty RegValue, which the tests use to prove a delete.
    Registre::RegValue desktop(const char* name) { return Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, name); }
    Registre::RegValue control(const char* name) { return Registre::ReadRegValue(reg::kHkeyLocalMachine, kControl, name); }

    // Stored text keeps its closing NUL when read back, so the expected value must carry one too.
    static Registre::RegValue text(const char* s) { return std::string(s) + '\0'; }

    platform::FakeSystem system;
    // Declared after the system it refers to, so it is destroyed first and the installed system
    // does not outlive its object.
    platform::ScopedSystem installed{system};
};

// Apply says which hive could not be written and why, once each; a value to delete that is
// not there is no failure.
TEST_F(ShutdownTweaksTest, ApplySaysWhichHiveCouldNotBeWrittenAndWhy)
{
    RecordingRegistry recorder(system.hives);
    system.registryInUse = &recorder;
    // The hives are still empty here, so the deletes find nothing, and the list of problems must
    // stay empty all the same.
    EXPECT_TRUE(tweaks::applyTweaks(kNoneTicked).empty());
    EXPECT_TRUE(tweaks::applyTweaks(kAllTicked).empty());

    // Builds the expected sentence from the same text table as the code under test, so the wording
    // and language can change without touching this test.
    const auto hive = [](const char* root, lang::Text why) {
        return lang::text(lang::Text::BoostHiveNotWritten, {root, lang::text(why)});
    };
    // Three values go to the machine's hive when everything is ticked, yet its refusal gives a
    // single line. The user's hive still opens and is not named.
    recorder.refusedRoots = {{reg::kHkeyLocalMachine, reg::kErrorAccessDenied}};
    EXPECT_THAT(tweaks::applyTweaks(kAllTicked),
                ElementsAre(hive("HKEY_LOCAL_MACHINE", lang::Text::BoostReasonDenied)));
    recorder.refusedRoots = {{reg::kHkeyCurrentUser, reg::kErrorRegistryCorrupt},
                             {reg::kHkeyLocalMachine, reg::kErrorRegistryCorrupt}};
    EXPECT_THAT(tweaks::applyTweaks(kNoneTicked),
                ElementsAre(hive("HKEY_CURRENT_USER", lang::Text::BoostReasonDamaged),
                            hive("HKEY_LOCAL_MACHINE", lang::Text::BoostReasonDamaged)));
    // The refusals are cleared first so that every key opens and every write goes through. The
    // recorder then turns the successful end of the batch into a failure, which is reported
    // without naming a hive.
    recorder.refusedRoots.clear();
    recorder.batchEndFailure = reg::kErrorRegistryIoFailed;
    EXPECT_THAT(tweaks::applyTweaks(kAllTicked),
                ElementsAre(lang::text(lang::Text::BoostBatchNotWritten, {lang::text(lang::Text::BoostReasonIo)})));
}

#ifndef _WIN32
// The hive files as they are met: damaged, over their size bound, UTF-16 without its mark.
// Each is left as it is and Apply names it.
TEST_F(ShutdownTweaksTest, AHiveFileThatIsNotIntactIsNamedByApplyAndLeftAsItIs)
{
    // The length is given because the text is full of NUL bytes and would otherwise end after the
    // "W": 12 characters of two bytes make 24.
    const std::string utf16 = std::string("W\0i\0n\0d\0o\0w\0s\0 \0R\0e\0g\0\n\0", 24);
    // The damaged file lacks the closing bracket of its key line. The large one is a single byte
    // over 64 MiB. All three must end in the same reason, "damaged".
    const struct {
        const char* what;
        std::string bytes;
    } hives[] = {
        {"damaged", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Desktop\r\n\"x\"=\x01\x02"},
        {"over its size bound", std::string(64 * 1024 * 1024 + 1, ';')},
        {"UTF-16 without a mark", utf16},
    };
    for (const auto& hive : hives) {
        TempFolder folder;
        writeBytes(folder / "HKEY_CURRENT_USER.reg", hive.bytes);
        reg::FileRegistry::Options options;
        // Both hives share one folder and differ by file name. Only the user's file is written
        // beforehand, so the machine's hive starts without one.
        options.currentUserFolder = options.localMachineFolder = folder.path();
        reg::FileRegistry files(options);
        system.registryInUse = &files;
        const std::vector<std::string> problems = tweaks::applyTweaks(kAllTicked);
        EXPECT_THAT(problems, ElementsAre(lang::text(lang::Text::BoostHiveNotWritten,
                                                     {"HKEY_CURRENT_USER", lang::text(lang::Text::BoostReasonDamaged)})))
            << hive.what;
        // Compared inside EXPECT_TRUE, so a failure prints the case's name and not the contents of
        // a file of 64 MiB.
        EXPECT_TRUE(readBytes(folder / "HKEY_CURRENT_USER.reg") == hive.bytes) << hive.what;
        // The refused user hive does not hold back the other one: the machine's values are still
        // written to a new file.
        EXPECT_TRUE(std::filesystem::exists(folder / "HKEY_LOCAL_MACHINE.reg")) << hive.what;
        // The file registry ends with this turn of the loop, so the system must stop pointing at
        // it first.
        system.registryInUse = &system.hives;
    }
}
#endif

// The six deletes are three timeouts in two places each. The last two boxes are kept under the
// user's key alone, and unticking them writes a value, 0 and 500, instead of deleting one. The
// service timeout goes to the machine first, the other two to the user first.
TEST_F(ShutdownTweaksTest, ApplyWithNothingTickedMakesSixDeletesAndTwoWritesInTheRowsOrder)
{
    RecordingRegistry recorder(system.hives);
    system.registryInUse = &recorder;
    tweaks::applyTweaks(kNoneTicked);
    // Adding a "\0" literal would append nothing, because it reads as an empty C string; a string
    // of length one carries the NUL that the recorder notes.
    const std::string nul(1, '\0');
    EXPECT_THAT(recorder.changes, ElementsAre(
        "begin batch",
        "delete D HungAppTimeOut",
        "delete C HungAppTimeOut",
        "delete C WaitToKillServiceTimeout",
        "delete D WaitToKillServiceTimeout",
        "delete D WaitToKillAppTimeout",
        "delete C WaitToKillAppTimeout",
        "write D AutoEndTasks = 0" + nul + " (type 1)",
        "write D MenuShowDelay = 500" + nul + " (type 1)",
        "end batch"));
}

// The same keys in the same order as with nothing ticked, so each row keeps its place whichever
// way its box stands. For the menu delay the ticked value is 0, and for AutoEndTasks it is 1.
TEST_F(ShutdownTweaksTest, ApplyWithEverythingTickedWritesEachRowInItsOrder)
{
    RecordingRegistry recorder(system.hives);
    system.registryInUse = &recorder;
    tweaks::applyTweaks(kAllTicked);
    const std::string nul(1, '\0');
    EXPECT_THAT(recorder.changes, ElementsAre(
        "begin batch",
        "write D HungAppTimeOut = 1000" + nul + " (type 1)",
        "write C HungAppTimeOut = 1000" + nul + " (type 1)",
        "write C WaitToKillServiceTimeout = 1000" + nul + " (type 1)",
        "write D WaitToKillServiceTimeout = 1000" + nul + " (type 1)",
        "write D WaitToKillAppTimeout = 1000" + nul + " (type 1)",
        "write C WaitToKillAppTimeout = 1000" + nul + " (type 1)",
        "write D AutoEndTasks = 1" + nul + " (type 1)",
        "write D MenuShowDelay = 0" + nul + " (type 1)",
        "end batch"));
}

TEST_F(ShutdownTweaksTest, EverythingTickedThenANewStartShowsEveryBoxTicked)
{
    tweaks::applyTweaks(kAllTicked);
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), kAllTicked);
    // The copies in the machine's hive are checked one by one, because the ticks read back follow
    // the user's values and would not show a missing one here.
    EXPECT_EQ(control("HungAppTimeOut"), text("1000"));
    EXPECT_EQ(control("WaitToKillServiceTimeout"), text("1000"));
    EXPECT_EQ(control("WaitToKillAppTimeout"), text("1000"));
}

TEST_F(ShutdownTweaksTest, NothingTickedLeavesTheValuesThatUntickTheBoxes)
{
    // Stores values that would tick the first and fourth boxes, so the test shows them being
    // undone and not merely absent.
    putDesktop({{"HungAppTimeOut", sz("1000")}, {"AutoEndTasks", sz("1")}});
    tweaks::applyTweaks(kNoneTicked);
    EXPECT_EQ(desktop("HungAppTimeOut"), Registre::RegValue{});
    EXPECT_EQ(desktop("AutoEndTasks"), text("0"));
    // The delay is written as 500 and not deleted, because an absent value counts as 0 and would
    // tick the box again at the next start.
    EXPECT_EQ(desktop("MenuShowDelay"), text("500"));
    // Only the design's tick is left.
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), tweaks::kDesignTicks);
}

struct Load {
    const char* what;
    Values desktopValues;
    TweakTicks expected;
};

// Lets GoogleTest print a failing case by its description.
std::ostream& operator<<(std::ostream& out, const Load& c) { return out << c.what; }

// Each case gets its own fixture object, and with it fresh hives, so no stored value carries over
// to the next.
class ShutdownTweaksLoad : public ShutdownTweaksTest, public testing::WithParamInterface<Load> {};

TEST_P(ShutdownTweaksLoad, TicksTheBoxesWhoseValueMatches)
{
    putDesktop(GetParam().desktopValues);
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), GetParam().expected);
}

// The second tick comes from the design ticks passed in, whatever is stored: even 20000 leaves it
// set. The other boxes need their value to match: 1000 as integer or text, 1 for AutoEndTasks, 0
// for the delay. A REG_EXPAND_SZ is read as text and "0" matches, while a binary 0x01 does not
// count as 1. Cases not about the delay store 400 to keep the last box unticked.
INSTANTIATE_TEST_SUITE_P(Cases, ShutdownTweaksLoad, testing::Values(
    // MenuShowDelay absent reads as empty, which equals 0.
    Load{"nothing stored", {}, {false, true, false, false, true}},
    Load{"integer 1000", {{"HungAppTimeOut", dword(1000)}, {"MenuShowDelay", sz("400")}}, {true, true, false, false, false}},
    Load{"text 5000", {{"HungAppTimeOut", sz("5000")}, {"MenuShowDelay", sz("400")}}, {false, true, false, false, false}},
    Load{"design tick kept", {{"WaitToKillServiceTimeout", sz("20000")}, {"MenuShowDelay", sz("400")}},
         {false, true, false, false, false}},
    Load{"every value matching",
         {{"HungAppTimeOut", sz("1000")}, {"WaitToKillAppTimeout", sz("1000")}, {"AutoEndTasks", sz("1")},
          {"MenuShowDelay", sz("0")}},
         {true, true, true, true, true}},
    Load{"text that is no number", {{"AutoEndTasks", sz("yes")}, {"MenuShowDelay", sz("none")}},
         {false, true, false, false, false}},
    Load{"other types", {{"AutoEndTasks", {reg::kRegBinary, "\x01"}}, {"MenuShowDelay", {reg::kRegExpandSz, std::string("0\0", 2)}}},
         {false, true, false, false, true}}),
    [](const testing::TestParamInfo<Load>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "integer 1000" becomes "integer_1000"; a description with other punctuation
        // would need more than this replacement.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(ShutdownTweaksTest, ABoxTickedAtDesignWithNothingStoredIsWrittenAtApply)
{
    const TweakTicks ticks = tweaks::ReadTweakState(tweaks::kDesignTicks);
    // Nothing is stored, so this tick can come only from the design. Apply treats it like one the
    // user made and writes it to both places.
    EXPECT_TRUE(ticks[1]);
    tweaks::applyTweaks(ticks);
    EXPECT_EQ(desktop("WaitToKillServiceTimeout"), text("1000"));
    EXPECT_EQ(control("WaitToKillServiceTimeout"), text("1000"));
}

TEST_F(ShutdownTweaksTest, AnUntickedBoxDeletesA5000InBothPlaces)
{
    tweaks::applyTweaks(kAllTicked);
    // Only the user's copy is changed; the machine's still holds 1000. The box reads as unticked,
    // so the user's copy decides, and the next Apply has to remove both.
    putDesktop({{"HungAppTimeOut", sz("5000")}});
    TweakTicks ticks = tweaks::ReadTweakState(tweaks::kDesignTicks);
    EXPECT_FALSE(ticks[0]);
    tweaks::applyTweaks(ticks);
    EXPECT_EQ(desktop("HungAppTimeOut"), Registre::RegValue{});
    EXPECT_EQ(control("HungAppTimeOut"), Registre::RegValue{});
}

TEST_F(ShutdownTweaksTest, WithoutRightsOnTheMachineOnlyTheUsersValuesChange)
{
    // The user's writes must stay although the machine's fail: Apply neither stops at the refused
    // hive nor takes back what it wrote in the other.
    system.hives.setWritable(reg::kHkeyLocalMachine, false);
    tweaks::applyTweaks(kAllTicked);
    EXPECT_EQ(desktop("HungAppTimeOut"), text("1000"));
    EXPECT_EQ(desktop("MenuShowDelay"), text("0"));
    for (const char* name : {"HungAppTimeOut", "WaitToKillServiceTimeout", "WaitToKillAppTimeout"})
        EXPECT_EQ(control(name), Registre::RegValue{}) << name;
}

TEST(ShutdownTweaksEquality, ValuesEqualNumbersByTheLoadRule)
{
    using Registre::RegValue;
    struct Case {
        RegValue value;
        std::int32_t number;
        bool equal;
    };
    // An absent value equals 0, but text that is empty or no number equals nothing, not even 0.
    // Text is read up to its first NUL, spaces around it are ignored and "1000.0" counts as 1000,
    // whereas "1000x" is refused as a whole. The length 12 covers "1000", the NUL and the seven
    // letters after it.
    const std::vector<Case> cases = {
        {RegValue{}, 0, true},
        {RegValue{}, 1, false},
        {std::int32_t{1000}, 1000, true},
        {std::int32_t{0}, 1000, false},
        {std::string("1000"), 1000, true},
        {std::string("1000") + '\0', 1000, true},
        {std::string("1000\0garbage", 12), 1000, true},
        {std::string(" 1000 "), 1000, true},
        {std::string("1000.0"), 1000, true},
        {std::string("5000"), 1000, false},
        {std::string("1000x"), 1000, false},
        {std::string(""), 0, false},
        {std::string("\0", 1), 0, false},
        {std::string("abc"), 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tweaks::valueEqualsNumber(c.value, c.number), c.equal)
            << c.value.index() << " vs " << c.number;
    }
}

// Linux's table: the box, what it acts on, and the line each outcome gives.
TEST(ShutdownTweaksOnLinux, EachBoxActsOnItsSettingAndEachOutcomeHasItsLine)
{
    using platform::ShutdownResult;
    using platform::ShutdownSetting;
    using Outcome = ShutdownResult::Outcome;
    const auto& options = platform::kLinuxShutdownOptions;
    // An unticked box still gives a change, with on set to false, so that its setting can be
    // undone. The last two ticks are set and give none, which leaves three changes for five boxes.
    const auto changes = tweaks::shutdownChanges(options, {true, false, true, true, true});
    ASSERT_EQ(changes.size(), 3u); // PelmarCB9 and PelmarCB10 have nothing to act on
    EXPECT_EQ(changes[0].setting, ShutdownSetting::HungWindowCheck);
    EXPECT_EQ(changes[1].setting, ShutdownSetting::ServiceStopWait);
    EXPECT_FALSE(changes[1].on);
    EXPECT_EQ(changes[2].setting, ShutdownSetting::UserServiceStopWait);

    // The number in a result is milliseconds for the window check and seconds for the two service
    // waits. With no errno, a failure shows the first line of its error text, so "No such
    // key\nmore" is cut at the line break. An overridden setting names the file that wins and the
    // wait it fixes.
    const struct {
        ShutdownResult hung, services, user;
        const char* lines[3];
    } cases[] = {
        {{ShutdownSetting::HungWindowCheck, Outcome::Set, 1000},
         {ShutdownSetting::ServiceStopWait, Outcome::Removed, 90},
         {ShutdownSetting::UserServiceStopWait, Outcome::Unchanged, 10},
         {"Applications qui ne répondent plus : signalées au bout de 1000 ms",
          "Arrêt des services : attente de 90 s (au prochain démarrage)",
          "Arrêt des services de votre session : inchangé, attente de 10 s"}},
        {{ShutdownSetting::HungWindowCheck, Outcome::Failed, {}, 0, "/usr/bin/gsettings", "No such key\nmore"},
         {ShutdownSetting::ServiceStopWait, Outcome::Cancelled},
         {ShutdownSetting::UserServiceStopWait, Outcome::Overridden, 30, 0, "/etc/systemd/user.conf.d/90-x.conf"},
         {"Applications qui ne répondent plus : échec sur /usr/bin/gsettings (No such key) ; rien n'a changé",
          "Arrêt des services : demande de droits annulée ; rien n'a changé",
          "Arrêt des services de votre session : sans effet, /etc/systemd/user.conf.d/90-x.conf fixe l'attente à 30 s"}},
        {{ShutdownSetting::HungWindowCheck, Outcome::Unavailable},
         {ShutdownSetting::ServiceStopWait, Outcome::NoLauncher},
         {ShutdownSetting::UserServiceStopWait, Outcome::Set, 10},
         {"Applications qui ne répondent plus : aucun réglage de ce type sur ce système",
          "Arrêt des services : pkexec est introuvable, les droits d'administrateur ne peuvent être demandés ; rien n'a changé",
          "Arrêt des services de votre session : attente de 10 s (à la prochaine connexion)"}},
    };
    for (const auto& c : cases) {
        // Three results give five lines: the boxes without a Linux setting add theirs after the
        // others, whatever the outcomes were.
        const auto lines = tweaks::shutdownOutcomeLines(options, {c.hung, c.services, c.user});
        EXPECT_THAT(lines, ElementsAre(c.lines[0], c.lines[1], c.lines[2],
                                       "Fin automatique des tâches : aucun réglage de ce type sur ce système",
                                       "Délai des menus : aucun réglage de ce type sur ce système"));
    }
    // A failure with an errno says it in the system's words.
    const ShutdownResult link{ShutdownSetting::UserServiceStopWait, Outcome::Failed, {}, ELOOP, "/home/u/.config/systemd/user.conf"};
    // The first two results only fill their rows, so that index 2 is the line of the user's
    // services.
    EXPECT_EQ(tweaks::shutdownOutcomeLines(options, {{ShutdownSetting::HungWindowCheck, Outcome::Unavailable}, {ShutdownSetting::ServiceStopWait, Outcome::Unavailable}, link})[2],
              "Arrêt des services de votre session : échec sur /home/u/.config/systemd/user.conf ("
                  + std::string(std::strerror(ELOOP)) + ") ; rien n'a changé");
}

TEST(ShutdownTweaksProgress, FromZeroTheBarRunsByEightsToDoneAtTheThirteenthTick)
{
    std::vector<int> values;
    int value = tweaks::kApplyProgressStart;
    do {
        value = tweaks::applyProgressStep(value);
        values.push_back(value);
    } while (!tweaks::applyProgressDone(value));
    // Thirteen steps of 8 make 104. The run does not end at 96, and the last value goes past 100
    // because nothing holds it back here.
    EXPECT_EQ(values, (std::vector<int>{8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104}));
}

TEST(ShutdownTweaksProgress, FromTheDesignPositionTheUnseenRunEndsAfterTenTicks)
{
    std::vector<int> values;
    int value = 25;
    do {
        // The bar holds its position within 0..100, as XP_ProgressBar does.
        value = std::min(tweaks::applyProgressStep(value), tweaks::kApplyProgressEnd);
        values.push_back(value);
    } while (!tweaks::applyProgressDone(value));
    // The first step from 25 leads to 34 and the following ones add 8 up to 98. The tenth would
    // reach 106, is held at 100, and that must already count as done, or the loop would not end.
    EXPECT_EQ(values, (std::vector<int>{34, 42, 50, 58, 66, 74, 82, 90, 98, 100}));
    // The step itself knows no upper bound; holding the value at 100 is left to the bar.
    EXPECT_EQ(tweaks::applyProgressStep(98), 106);
}

} // namespace
