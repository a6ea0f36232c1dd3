// Starting the helper: directly as root, else through pkexec; what each way of failing
// gives back, over a scripted launcher. Nothing is started when pkexec or the helper is
// missing.
#include "platform/linux/ReclaimHelperClient.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace platform {
namespace {

// Keeps each command line it is handed and gives back the same answer until a test sets another,
// so the client's choice of program and its reading of the reply are both seen without starting a
// process.
class ScriptedLauncher final : public HelperLauncher {
public:
    LaunchResult answer;
    std::vector<std::vector<std::string>> calls;
    LaunchResult run(const std::vector<std::string>& argv) override
    {
        calls.push_back(argv);
        return answer;
    }
};

class HelperClient : public testing::Test {
protected:
    // The paths below have their values before this body runs, since member initialisers come
    // first. Both programs exist by default; a test about a missing one removes it.
    HelperClient()
    {
        for (const auto& file : {helper, pkexec}) {
            writeBytes(file, "#!/bin/sh\n");
            chmod(file.c_str(), 0755);
        }
    }

    // Makes a new client for each call, so a file removed between two calls counts in the second.
    // The launcher is shared, so its calls add up over a test.
    ReclaimRun run(bool root, std::vector<ReclaimAction> actions = {ReclaimAction::DropKernelObjects})
    {
        ReclaimHelperClient client(launcher, {helper.string(), root, pkexec.string()});
        return client.run(actions);
    }

    // Must stay declared before the two paths, which are built from it.
    TempFolder folder;
    std::filesystem::path helper = folder / "pelmar-free-helper";
    std::filesystem::path pkexec = folder / "pkexec";
    ScriptedLauncher launcher;
};

TEST_F(HelperClient, AsRootTheHelperRunsDirectlyWithTheActionNames)
{
    // The answer's fields are spawn error, exit status, output and error output. A done line
    // carries two groups of seven figures, before and after the action.
    launcher.answer = {0, 0, "drop-kernel-objects done 1,2,3,4,5,6,7 8,9,10,11,12,13,14\n", ""};
    const ReclaimRun result = run(true);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], (std::vector<std::string>{helper.string(), "drop-kernel-objects"}));
    EXPECT_EQ(result.status, ReclaimRun::Status::Ran);
    ASSERT_EQ(result.results.size(), 1u);
    EXPECT_EQ(result.results[0].outcome, ReclaimResult::Outcome::Done);
    // 8 opens the second group; a 1 here would mean the figures from before were taken.
    EXPECT_EQ(result.results[0].after.memFree, 8);
}

TEST_F(HelperClient, OtherwiseThroughPkexec)
{
    // The lines come in the opposite order to the request, so results matched by position would be
    // caught.
    launcher.answer = {0, 0, "compact-memory skipped unsupported\ndrop-file-cache failed 13\n", ""};
    const ReclaimRun result = run(false, {ReclaimAction::DropFileCache, ReclaimAction::CompactMemory});
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0],
              (std::vector<std::string>{pkexec.string(), helper.string(), "drop-file-cache", "compact-memory"}));
    ASSERT_EQ(result.results.size(), 2u); // in the order asked
    EXPECT_EQ(result.results[0].error, 13);
    EXPECT_EQ(result.results[1].reason, "unsupported");
}

// One way for the launch to end, and the status the client must make of it.
struct FailureCase {
    const char* name;
    LaunchResult answer;
    ReclaimRun::Status expected;
};

class HelperClientFailures : public HelperClient, public testing::WithParamInterface<FailureCase> {};

TEST_P(HelperClientFailures, EndWithoutResults)
{
    launcher.answer = GetParam().answer;
    const ReclaimRun result = run(false);
    EXPECT_EQ(result.status, GetParam().expected);
    // Holds for the killed program too, whose output is not empty but names no action.
    EXPECT_TRUE(result.results.empty());
}

// pkexec itself exits with 126 when the password dialog is dismissed and 127 when authorisation is
// not obtained, while 2 is the helper's own refusal. An exit status of -1 is read together with
// the spawn error: with ENOENT nothing was started, with 0 the program started and was killed.
INSTANTIATE_TEST_SUITE_P(
    Pkexec, HelperClientFailures,
    testing::Values(FailureCase{"Dismissed", {0, 126, "", ""}, ReclaimRun::Status::Cancelled},
                    FailureCase{"NotAuthorised", {0, 127, "", "Error executing command as another user: Not authorized"},
                                ReclaimRun::Status::Refused},
                    FailureCase{"NoAgent", {0, 127, "", "No authentication agent found."}, ReclaimRun::Status::Refused},
                    FailureCase{"CouldNotStart", {ENOENT, -1, "", ""}, ReclaimRun::Status::NoLauncher},
                    FailureCase{"HelperRefused", {0, 2, "", "refused: not an action name"},
                                ReclaimRun::Status::HelperFailed},
                    FailureCase{"Killed", {0, -1, "garbage\n", ""}, ReclaimRun::Status::HelperFailed}),
    [](const auto& info) { return info.param.name; });

TEST_F(HelperClient, WithoutPkexecNothingIsStarted)
{
    std::filesystem::remove(pkexec);
    // This reply would be read as Ran, so NoLauncher can come only from the missing file.
    launcher.answer = {0, 0, "drop-kernel-objects failed 1\n", ""};
    EXPECT_EQ(run(false).status, ReclaimRun::Status::NoLauncher);
    EXPECT_TRUE(launcher.calls.empty());
    // Ran although the action's line says failed: the status tells that the helper answered, and
    // the outcome of each action stands in its own result.
    EXPECT_EQ(run(true).status, ReclaimRun::Status::Ran); // root needs none
    EXPECT_EQ(launcher.calls.size(), 1u);
}

TEST_F(HelperClient, WithoutTheHelperNothingIsStarted)
{
    std::filesystem::remove(helper);
    EXPECT_EQ(run(false).status, ReclaimRun::Status::HelperMissing);
    EXPECT_EQ(run(true).status, ReclaimRun::Status::HelperMissing);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(HelperClient, AnActionWithoutItsLineIsAFailureWithoutErrno)
{
    // The helper was killed after its first line. Unlike the garbage in the failure table, a line
    // for an action that was asked for is enough for Ran, and what was done is not lost.
    launcher.answer = {0, -1, "drop-file-cache done 1,2,3,4,5,6,7 1,2,3,4,5,6,7\n", ""};
    const ReclaimRun result = run(true, {ReclaimAction::DropFileCache, ReclaimAction::DropAllCaches});
    EXPECT_EQ(result.status, ReclaimRun::Status::Ran);
    ASSERT_EQ(result.results.size(), 2u);
    EXPECT_EQ(result.results[0].outcome, ReclaimResult::Outcome::Done);
    EXPECT_EQ(result.results[1].outcome, ReclaimResult::Outcome::Failed);
    // Zero marks a failure for which no errno was told, as opposed to the 13 of a line such as
    // "failed 13".
    EXPECT_EQ(result.results[1].error, 0);
}

// The services' drop-in: its one name through pkexec, and each answer it may get.
TEST_F(HelperClient, TheDropInActionGoesAloneAndEachAnswerIsTold)
{
    using Status = ReclaimRun::Status;
    // The error is 0 for done, the errno for failed, and empty when the action gave no readable
    // answer. The last case exits with 0 but has a word too many after done, and that counts as a
    // failed helper, not as success.
    const struct {
        LaunchResult answer;
        Status status;
        std::optional<int> error;
    } cases[] = {
        {{0, 0, "write-service-stop-wait done\n", ""}, Status::Ran, 0},
        {{0, 0, "write-service-stop-wait failed 40\n", ""}, Status::Ran, 40},
        {{0, 126, "", ""}, Status::Cancelled, std::nullopt},
        {{0, 127, "", "Not authorized"}, Status::Refused, std::nullopt},
        {{0, 2, "", "refused: not an action name"}, Status::HelperFailed, std::nullopt},
        {{0, 0, "write-service-stop-wait done extra\n", ""}, Status::HelperFailed, std::nullopt},
    };
    ReclaimHelperClient client(launcher, {helper.string(), false, pkexec.string()});
    for (const auto& c : cases) {
        launcher.answer = c.answer;
        const auto result = client.run(ShutdownAction::WriteServiceStopWait);
        EXPECT_EQ(result.status, c.status) << c.answer.out << c.answer.exitStatus;
        EXPECT_EQ(result.error, c.error) << c.answer.out;
    }
    // Each case asks for the same action, so the last command line stands for them all.
    EXPECT_EQ(launcher.calls.back(), (std::vector<std::string>{pkexec.string(), helper.string(), "write-service-stop-wait"}));
}

TEST_F(HelperClient, NoActionsStartNothing)
{
    // No answer was scripted: an empty list counts as run without asking for a password.
    EXPECT_EQ(run(false, {}).status, ReclaimRun::Status::Ran);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST(HelperLocation, BesideTheProgramElseInItsLibexecFolder)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "bin");
    std::filesystem::create_directories(folder / "libexec/pelmar-free");
    const auto installed = folder / "libexec/pelmar-free/pelmar-free-helper";
    writeBytes(installed, "");
    chmod(installed.c_str(), 0755);
    const std::string program = (folder / "bin/pelmar-free").string();
    // The expected path keeps its "..", as the folder is joined to the program's own and not
    // resolved.
    EXPECT_EQ(ReclaimHelperClient::findHelper(program, "../libexec/pelmar-free"),
              (folder / "bin/../libexec/pelmar-free/pelmar-free-helper").string());
    const auto beside = folder / "bin/pelmar-free-helper";
    // Both places now hold a helper, so this shows which one is preferred.
    writeBytes(beside, "");
    chmod(beside.c_str(), 0755);
    EXPECT_EQ(ReclaimHelperClient::findHelper(program, "../libexec/pelmar-free"), beside.string());
    // Finding none gives an empty string, even when the program's folder does not exist.
    EXPECT_EQ(ReclaimHelperClient::findHelper((folder / "elsewhere/pelmar-free").string(), "nowhere"), "");
}

} // namespace
} // namespace platform
