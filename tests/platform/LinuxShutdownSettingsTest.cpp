// The Boost panel's Linux settings over a fixture tree standing in for /etc, /run and
// /usr/lib, and a home of the test's: read back as the service managers read them, the
// user's drop-in written beside a user.conf left byte for byte, rights asked only for a change, GNOME's key through a
// scripted gsettings. The services' drop-in is written by the helper of the tests' build.
#include "platform/linux/LinuxShutdownSettings.h"
#include "support/FileTree.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using Outcome = ShutdownResult::Outcome;

// Stands in for starting real programs: run() notes the command line and hands back what answer
// makes of it. The settings code can thus be driven through denial, failure or success, and an
// empty calls list proves that nothing was launched.
class ScriptedLauncher final : public HelperLauncher {
public:
    // Tests swap this for lambdas that capture their locals by reference, so an answer may run
    // only while those locals live. Unless replaced, it gives a value-initialised result.
    std::function<LaunchResult(const std::vector<std::string>&)> answer = [](const auto&) { return LaunchResult{}; };
    std::vector<std::vector<std::string>> calls;
    LaunchResult run(const std::vector<std::string>& argv) override
    {
        calls.push_back(argv);
        return answer(argv);
    }
};

// Each test gets three temporary folders: root takes the place of the file system's root, home
// that of the user's home, and folder holds the programs the settings are told to use.
class ShutdownSettingsTest : public testing::Test {
protected:
    ShutdownSettingsTest()
    {
        // These scripts are never run, since ScriptedLauncher only records. They are real files
        // with the execute bit so that a look for a program at the path can succeed.
        writeBytes(folder / "pelmar-free-helper", "#!/bin/sh\n");
        writeBytes(folder / "pkexec", "#!/bin/sh\n");
        ::chmod((folder / "pelmar-free-helper").c_str(), 0755);
        ::chmod((folder / "pkexec").c_str(), 0755);
        writeBytes(folder / "gsettings", "#!/bin/sh\n");
        ::chmod((folder / "gsettings").c_str(), 0755);
        std::filesystem::create_directories(root / "etc/systemd");
    }

    // A new object on every call, over the same folders and the same launcher: what one step
    // reports can come only from the files and the launcher, not from state kept in an earlier
    // object.
    LinuxShutdownSettings settings(std::string desktop = "")
    {
        LinuxShutdownSettings::Places places{root.path().string(), (home / ".config").string(), std::move(desktop),
                                             (folder / "gsettings").string()};
        return LinuxShutdownSettings(places, launcher,
                                     {(folder / "pelmar-free-helper").string(), false, (folder / "pkexec").string()});
    }

    // The change is passed as a span over a local, which lives until change() returns. at(0)
    // throws if no result came back, so a missing answer fails the test.
    ShutdownResult changeOne(ShutdownSetting setting, bool on, std::string desktop = "")
    {
        const ShutdownChange change{setting, on};
        return settings(std::move(desktop)).change({&change, 1}).at(0);
    }

    std::filesystem::path userFile() const { return home / ".config/systemd/user.conf"; }
    // The 50- prefix places the file among other drop-ins, which apply in order of name whatever
    // folder they lie in: 60-admin.conf overrides it, 40-admin.conf does not.
    std::filesystem::path userDropIn() const { return home / ".config/systemd/user.conf.d/50-pelmar-free.conf"; }

    TempFolder root, home, folder;
    ScriptedLauncher launcher;
};

// Which wait the managers end up with, from their main file and the drop-in folders.
struct ReadBack {
    // Also becomes the test's name once all but letters and digits are dropped, so two cases must
    // differ in more than spaces and punctuation.
    const char* what;
    // Paths beginning with ~/ belong to the user's systemd folder; the others are relative to the
    // test root.
    TreeFiles files;
    // True only when the wait that wins is ten seconds, however it is spelt: 10, 10s and 10000ms
    // count, while 30s, 1min or no value at all do not.
    bool systemInForce;
    bool userInForce;
};

class ShutdownSettingsReadBack : public ShutdownSettingsTest, public testing::WithParamInterface<ReadBack> {};

TEST_P(ShutdownSettingsReadBack, FollowsTheManagersPrecedence)
{
    TreeFiles inHome, inRoot;
    // Splits the case's files by prefix, as the two groups are written under different folders.
    for (const auto& file : GetParam().files)
        (file.first.starts_with("~/") ? inHome : inRoot).push_back(file);
    // Drops the two characters of the prefix: ~/user.conf.d/50-x.conf becomes
    // .config/systemd/user.conf.d/50-x.conf under home.
    for (auto& file : inHome)
        file.first = ".config/systemd/" + file.first.substr(2);
    writeTree(root.path(), inRoot);
    writeTree(home.path(), inHome);
    // Both managers are asked in every case, so a system.conf that leaked into the user manager's
    // answer, or the reverse, would show.
    EXPECT_EQ(settings().inForce(ShutdownSetting::ServiceStopWait), GetParam().systemInForce);
    EXPECT_EQ(settings().inForce(ShutdownSetting::UserServiceStopWait), GetParam().userInForce);
    EXPECT_TRUE(launcher.calls.empty()); // reading asks for no rights
}

constexpr const char* kTen = "[Manager]\nDefaultTimeoutStopSec=10s\n";

// The cases build on three rules. A main file is read first and drop-ins override it, sorted by
// file name across all folders. Of drop-ins with the same name only one is read, the user's before
// etc and etc before usr/lib: the masked 10-vendor.conf in etc hides the vendor's 20s, so the 10s
// of system.conf stands. The user's user.conf replaces the system-wide one whole, so a bare
// [Manager] there gives the default, not the 10s from etc.
INSTANTIATE_TEST_SUITE_P(Cases, ShutdownSettingsReadBack, testing::Values(
    ReadBack{"nothing", {}, false, false},
    ReadBack{"the program's drop-in", {{"etc/systemd/system.conf.d/50-pelmar-free.conf", kTen}}, true, false},
    ReadBack{"a later name wins", {{"etc/systemd/system.conf.d/50-pelmar-free.conf", kTen},
                                   {"usr/lib/systemd/system.conf.d/90-vendor.conf", "[Manager]\nDefaultTimeoutStopSec=30s\n"}},
             false, false},
    ReadBack{"an earlier name loses", {{"etc/systemd/system.conf.d/50-pelmar-free.conf", kTen},
                                       {"run/systemd/system.conf.d/10-early.conf", "[Manager]\nDefaultTimeoutStopSec=30s\n"}},
             true, false},
    ReadBack{"drop-ins beat the main file", {{"etc/systemd/system.conf", kTen},
                                             {"lib/systemd/system.conf.d/10-vendor.conf", "[Manager]\nDefaultTimeoutStopSec=20s\n"}},
             false, false},
    ReadBack{"the same name in etc hides the vendor's", {{"etc/systemd/system.conf", kTen},
                                                         {"etc/systemd/system.conf.d/10-vendor.conf", "# masked\n"},
                                                         {"usr/lib/systemd/system.conf.d/10-vendor.conf", "[Manager]\nDefaultTimeoutStopSec=20s\n"}},
             true, false},
    ReadBack{"an empty value is the default", {{"etc/systemd/system.conf.d/50-pelmar-free.conf", kTen},
                                               {"run/systemd/system.conf.d/60-reset.conf", "[Manager]\nDefaultTimeoutStopSec=\n"}},
             false, false},
    ReadBack{"other sections and other spellings", {{"etc/systemd/system.conf", "[Manager]\n DefaultTimeoutStopSec = 10000ms\n[Unit]\nDefaultTimeoutStopSec=5s\n"},
                                                    {"etc/systemd/system.conf.d/x.txt", "[Manager]\nDefaultTimeoutStopSec=5s\n"}},
             true, false},
    ReadBack{"the user's own file", {{"~/user.conf", "[Manager]\nDefaultTimeoutStopSec=10\n"}}, false, true},
    ReadBack{"the system-wide user.conf without one", {{"etc/systemd/user.conf", kTen}}, false, true},
    ReadBack{"the user's file hides the system-wide one", {{"etc/systemd/user.conf", kTen}, {"~/user.conf", "[Manager]\n"}},
             false, false},
    ReadBack{"a user drop-in of the system", {{"~/user.conf", kTen},
                                              {"usr/lib/systemd/user.conf.d/90-vendor.conf", "[Manager]\nDefaultTimeoutStopSec=1min\n"}},
             false, false},
    ReadBack{"the user's drop-in beats the user's file", {{"~/user.conf", "[Manager]\nDefaultTimeoutStopSec=30s\n"},
                                                          {"~/user.conf.d/50-pelmar-free.conf", kTen}},
             false, true},
    ReadBack{"the user's drop-in hides the same name in etc", {{"~/user.conf.d/50-pelmar-free.conf", kTen},
                                                               {"etc/systemd/user.conf.d/50-pelmar-free.conf", "[Manager]\nDefaultTimeoutStopSec=44s\n"}},
             false, true},
    ReadBack{"a later name in etc beats the user's drop-in", {{"~/user.conf.d/50-pelmar-free.conf", kTen},
                                                              {"etc/systemd/user.conf.d/60-admin.conf", "[Manager]\nDefaultTimeoutStopSec=44s\n"}},
             false, false},
    ReadBack{"an earlier name in etc loses to the user's drop-in", {{"~/user.conf.d/50-pelmar-free.conf", kTen},
                                                                    {"etc/systemd/user.conf.d/40-admin.conf", "[Manager]\nDefaultTimeoutStopSec=44s\n"}},
             false, true}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest refuses names with spaces or apostrophes. The cast matters because isalnum is
        // undefined for a negative char.
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// The program's own drop-in comes and goes; the folder is left for the user's others.
TEST_F(ShutdownSettingsTest, TheUsersDropInIsWrittenAndRemovedWithoutRights)
{
    // Home starts empty, so this change also has to create .config/systemd/user.conf.d.
    ShutdownResult set = changeOne(ShutdownSetting::UserServiceStopWait, true);
    EXPECT_EQ(set.outcome, Outcome::Set);
    EXPECT_EQ(set.inForce, 10);
    EXPECT_EQ(readBytes(userDropIn()), "# Written by Pelmar Free (Boost panel); unticking its box removes this file.\n"
                                       "[Manager]\nDefaultTimeoutStopSec=10s\n");
    struct stat info {};
    EXPECT_EQ(::stat(userDropIn().c_str(), &info), 0);
    // The mask removes the file type and keeps the set-id and sticky bits, so the mode must be
    // exactly 0644.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_FALSE(std::filesystem::exists(userFile()));
    EXPECT_EQ(changeOne(ShutdownSetting::UserServiceStopWait, true).outcome, Outcome::Unchanged);
    const ShutdownResult removed = changeOne(ShutdownSetting::UserServiceStopWait, false);
    EXPECT_EQ(removed.outcome, Outcome::Removed);
    // With the drop-in gone and no other file setting a wait, the manager's default of 90 seconds
    // is reported.
    EXPECT_EQ(removed.inForce, 90);
    EXPECT_FALSE(std::filesystem::exists(userDropIn()));
    EXPECT_TRUE(std::filesystem::is_directory(userDropIn().parent_path()));
    EXPECT_EQ(changeOne(ShutdownSetting::UserServiceStopWait, false).outcome, Outcome::Unchanged);
    EXPECT_TRUE(launcher.calls.empty()); // no rights, no program
}

// The user's own user.conf, even with a wait of its own, is never written; a link at the
// drop-in's name is left alone.
TEST_F(ShutdownSettingsTest, TheUsersFileIsKeptByteForByteAndALinkIsLeftAlone)
{
    // Mixed line ends, a second section and no final newline: details that parsing the file and
    // writing it again would be likely to lose.
    const std::string mine = "# mine\r\n[Manager]\nLogLevel=debug\nDefaultTimeoutStopSec=30s\n[Other]\nX=1";
    writeTree(home.path(), {{".config/systemd/user.conf", mine}});
    ASSERT_EQ(changeOne(ShutdownSetting::UserServiceStopWait, true).outcome, Outcome::Set);
    // The drop-in's 10s beats the 30s in user.conf, which is why that file need not be touched.
    EXPECT_TRUE(settings().inForce(ShutdownSetting::UserServiceStopWait));
    EXPECT_EQ(readBytes(userFile()), mine);
    const ShutdownResult removed = changeOne(ShutdownSetting::UserServiceStopWait, false);
    EXPECT_EQ(removed.outcome, Outcome::Removed);
    // Removal falls back to the user's own 30 seconds, not to the default of 90.
    EXPECT_EQ(removed.inForce, 30);
    EXPECT_EQ(readBytes(userFile()), mine);

    writeBytes(home / "dotfiles.conf", mine);
    // Relies on the removal above having left user.conf.d in place, as a link cannot be created in
    // a folder that does not exist.
    std::filesystem::create_symlink(home / "dotfiles.conf", userDropIn());
    for (const bool on : {true, false}) {
        const ShutdownResult refused = changeOne(ShutdownSetting::UserServiceStopWait, on);
        EXPECT_EQ(refused.outcome, Outcome::Failed);
        // ELOOP is also what open() gives for a link under O_NOFOLLOW. Setting and removing both
        // have to stop here, neither writing through the link nor deleting it.
        EXPECT_EQ(refused.error, ELOOP);
    }
    EXPECT_EQ(readBytes(home / "dotfiles.conf"), mine);
    EXPECT_TRUE(std::filesystem::is_symlink(userDropIn()));
}

// The installed user manager itself, in its test mode as an unprivileged user, reads the
// wait from the drop-in the program wrote.
TEST_F(ShutdownSettingsTest, TheUsersManagerReadsTheWaitFromTheProgramsDropIn)
{
    const std::filesystem::path manager = "/lib/systemd/systemd";
    if (::geteuid() != 0 || !std::filesystem::exists(manager) || !std::filesystem::exists("/usr/bin/su"))
        GTEST_SKIP() << "needs root, su and systemd to run the user manager as nobody";
    ASSERT_EQ(changeOne(ShutdownSetting::UserServiceStopWait, true).outcome, Outcome::Set);
    // Climbs from user.conf.d up to and including the temporary home, since nobody needs search
    // permission on each folder along the path. The loop's folder hides the fixture's member of
    // the same name.
    for (std::filesystem::path folder = userDropIn().parent_path(); folder != home.path().parent_path(); folder = folder.parent_path())
        ::chmod(folder.c_str(), 0755); // for nobody to read it
    ProcessLauncher processes;
    // A shell is named with -s because nobody's login shell commonly refuses to run commands. The
    // variables are set inside the shell's command line, unquoted, so the temporary path must
    // contain no spaces.
    const LaunchResult shown = processes.run({"/usr/bin/su", "-s", "/bin/sh", "nobody", "-c",
                                              "XDG_CONFIG_HOME=" + (home / ".config").string() +
                                                  " XDG_RUNTIME_DIR=/tmp " + manager.string() + " --user --test --no-pager"});
    // Skips only when the manager failed and printed nothing; a failing exit with output is still
    // checked below.
    if (shown.exitStatus != 0 && shown.out.empty())
        GTEST_SKIP() << "the user manager's test mode did not run: " << shown.errors;
    EXPECT_NE(shown.out.find("TimeoutStopSec: 10s\n"), std::string::npos) << shown.out << shown.errors;
}

// The drop-in through pkexec: asked only when something is to change, and each refusal told.
TEST_F(ShutdownSettingsTest, RightsAreAskedOnlyForAChangeAndARefusalIsTold)
{
    writeTree(root.path(), {{"etc/systemd/system.conf.d/20-admin.conf", kTen}});
    // An administrator's file already gives ten seconds, so switching on has nothing to do.
    // Switching off has nothing either: the program's own drop-in does not exist, and the other
    // file is not its to remove.
    EXPECT_EQ(changeOne(ShutdownSetting::ServiceStopWait, true).outcome, Outcome::Unchanged);
    EXPECT_EQ(changeOne(ShutdownSetting::ServiceStopWait, false).outcome, Outcome::Unchanged);
    EXPECT_TRUE(launcher.calls.empty());

    // Without this the wait would still be in force, and the cases below would end as Unchanged
    // before reaching the launcher.
    std::filesystem::remove(root / "etc/systemd/system.conf.d/20-admin.conf");
    // pkexec exits with 126 when the user dismisses the dialog and 127 when authorisation is not
    // obtained. In the last row the exit status is 0, so the failure can be told only from the
    // helper's output.
    const struct {
        LaunchResult answer;
        Outcome outcome;
    } cases[] = {
        {{0, 126, "", ""}, Outcome::Cancelled},
        {{0, 127, "", "Not authorized"}, Outcome::Refused},
        {{0, 0, "write-service-stop-wait failed 30\n", ""}, Outcome::Failed},
    };
    for (const auto& c : cases) {
        launcher.answer = [&](const auto&) { return c.answer; };
        EXPECT_EQ(changeOne(ShutdownSetting::ServiceStopWait, true).outcome, c.outcome) << c.answer.exitStatus;
    }
    EXPECT_EQ(launcher.calls.back(), (std::vector<std::string>{(folder / "pkexec").string(),
                                                               (folder / "pelmar-free-helper").string(),
                                                               "write-service-stop-wait"}));
    // Written, but a later drop-in decides: said so, with its name.
    writeTree(root.path(), {{"etc/systemd/system.conf.d/90-admin.conf", "[Manager]\nDefaultTimeoutStopSec=45s\n"}});
    // Plays the helper's part by writing the drop-in during the call. The settings then have to
    // read the files again to find that 90-admin.conf sorts after 50- and leaves 45 seconds in
    // force.
    launcher.answer = [&](const auto&) {
        writeTree(root.path(), {{"etc/systemd/system.conf.d/50-pelmar-free.conf", kTen}});
        return LaunchResult{0, 0, "write-service-stop-wait done\n", ""};
    };
    const ShutdownResult overridden = changeOne(ShutdownSetting::ServiceStopWait, true);
    EXPECT_EQ(overridden.outcome, Outcome::Overridden);
    EXPECT_EQ(overridden.inForce, 45);
    EXPECT_EQ(overridden.file, (root / "etc/systemd/system.conf.d/90-admin.conf").string());
}

// GNOME's key through gsettings, with the schema and key checked first; elsewhere nothing.
TEST_F(ShutdownSettingsTest, TheHungWindowCheckIsGnomesKeyAndNothingElsewhere)
{
    std::uint32_t stored = 5000;
    // A small gsettings with one key held in stored. The verb is argv[1] and the new value
    // argv[4], after the schema and the key; other verbs, such as range, succeed with no output.
    launcher.answer = [&](const std::vector<std::string>& argv) {
        if (argv.at(1) == "get")
            return LaunchResult{0, 0, "uint32 " + std::to_string(stored) + "\n", ""};
        if (argv.at(1) == "set")
            stored = static_cast<std::uint32_t>(std::stoul(argv.at(4)));
        if (argv.at(1) == "reset")
            stored = 5000;
        return LaunchResult{0, 0, "", ""};
    };
    EXPECT_EQ(changeOne(ShutdownSetting::HungWindowCheck, true, "KDE").outcome, Outcome::Unavailable);
    EXPECT_FALSE(settings("KDE").inForce(ShutdownSetting::HungWindowCheck));
    EXPECT_TRUE(launcher.calls.empty());

    // The desktop is a colon-separated list, and GNOME as one of its entries is enough.
    const ShutdownResult set = changeOne(ShutdownSetting::HungWindowCheck, true, "ubuntu:GNOME");
    EXPECT_EQ(set.outcome, Outcome::Set);
    EXPECT_EQ(set.inForce, 1000);
    const std::string gsettings = (folder / "gsettings").string();
    // The range query comes first and the set only third, so a missing schema or key is noticed
    // before any write.
    EXPECT_EQ(launcher.calls.at(0), (std::vector<std::string>{gsettings, "range", "org.gnome.mutter", "check-alive-timeout"}));
    EXPECT_EQ(launcher.calls.at(2), (std::vector<std::string>{gsettings, "set", "org.gnome.mutter", "check-alive-timeout", "1000"}));
    EXPECT_TRUE(settings("GNOME").inForce(ShutdownSetting::HungWindowCheck));
    EXPECT_EQ(changeOne(ShutdownSetting::HungWindowCheck, false, "GNOME").outcome, Outcome::Removed);
    EXPECT_EQ(stored, 5000u);

    // Now even the first query fails, which has to be told as Unavailable and not as a failed
    // change.
    launcher.answer = [](const auto&) { return LaunchResult{0, 1, "", "No such schema"}; };
    EXPECT_EQ(changeOne(ShutdownSetting::HungWindowCheck, true, "GNOME").outcome, Outcome::Unavailable);
}

// As root, the helper of the tests' build writes into the test root what the service manager
// then reads, as systemd-analyze shows it.
TEST_F(ShutdownSettingsTest, TheHelperWritesTheDropInThatTheManagerReadsAndRemovesIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the helper runs as root only";
    // Real processes here, which inherit this one's environment; the variable below must therefore
    // be set before change() starts the helper.
    ProcessLauncher processes;
    ::setenv("PELMAR_HELPER_TEST_ROOT", root.path().c_str(), 1);
    LinuxShutdownSettings::Places places{root.path().string(), (home / ".config").string(), "", ""};
    // The test is already root, so the helper is given with the flag true and no pkexec path,
    // unlike in settings().
    LinuxShutdownSettings real(places, processes, {PELMAR_TEST_HELPER, true});
    const ShutdownChange on{ShutdownSetting::ServiceStopWait, true}, off{ShutdownSetting::ServiceStopWait, false};
    const ShutdownResult set = real.change({&on, 1}).at(0);
    EXPECT_EQ(set.outcome, Outcome::Set) << set.detail;
    EXPECT_TRUE(real.inForce(ShutdownSetting::ServiceStopWait));
    const std::filesystem::path analyze = "/usr/bin/systemd-analyze";
    // Kept as a flag instead of skipping at once, so that the removal below is checked even where
    // systemd-analyze is absent.
    const bool canAnalyze = std::filesystem::exists(analyze);
    if (canAnalyze) {
        const LaunchResult shown =
            processes.run({analyze.string(), "--root=" + root.path().string(), "cat-config", "systemd/system.conf"});
        // cat-config prints each file's path ahead of its contents. The next search starts at this
        // position, so the setting has to follow the drop-in's own heading.
        const std::size_t file = shown.out.find("/etc/systemd/system.conf.d/50-pelmar-free.conf\n");
        EXPECT_NE(file, std::string::npos) << shown.out << shown.errors;
        EXPECT_NE(shown.out.find("[Manager]\nDefaultTimeoutStopSec=10s\n", file), std::string::npos) << shown.out;
    }
    EXPECT_EQ(real.change({&off, 1}).at(0).outcome, Outcome::Removed);
    EXPECT_FALSE(std::filesystem::exists(root / "etc/systemd/system.conf.d/50-pelmar-free.conf"));
    EXPECT_FALSE(real.inForce(ShutdownSetting::ServiceStopWait));
    ::unsetenv("PELMAR_HELPER_TEST_ROOT");
    // Skipping last marks the run as incomplete without losing the checks already made; a failure
    // above still counts.
    if (!canAnalyze)
        GTEST_SKIP() << "systemd-analyze is not installed: the manager's own reading of the drop-in is not shown";
}

} // namespace
} // namespace platform
