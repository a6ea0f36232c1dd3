// The advanced window's actions on Windows: the helper program, which takes nothing but one
// action name, started through "runas" and waited for (under Wine, which grants the rights
// at once), and what each outcome becomes. Where Wine lacks a call, the result must follow
// what this system answers to the same call.
#include "platform/win32/ElevatedActions.h"
#include "platform/win32/Win32Reclaim.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {
namespace {

using Outcome = ReclaimResult::Outcome;

// Gives the folder of the running program with its last separator kept, so a file name can be
// appended directly: C:\b\tests\t.exe gives C:\b\tests\. Without a separator, npos + 1 wraps to 0
// and the result is empty.
std::wstring testFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring program(path, length);
    return program.substr(0, program.find_last_of(L"\\/") + 1);
}

// The helper of this build: tests/ and bin/ are side by side.
std::wstring helper()
{
    return testFolder() + L"..\\bin\\" + kHelperProgram;
}

// Starts the helper with `arguments` as its command line's tail, without rights asked for.
DWORD runHelperProgram(const std::wstring& arguments)
{
    // With no application name passed, CreateProcessW takes the program from the first word of
    // this line, so the quotes keep a path with spaces whole. The call may also write into the
    // buffer, hence a local, writable string. Empty `arguments` leave only a trailing space, which
    // adds no argument.
    std::wstring commandLine = L"\"" + helper() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // A start that fails with error 2 comes back as 2 + 65536 = 65538, apart from the code 2 of a
    // helper that did start.
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return ::GetLastError() + 0x10000; // not an exit code the helper gives
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return code;
}

// The value Windows reads at shutdown, put back as it was at the end of the test.
class PageFileSetting {
public:
    // Must be constructed before the first set(), or the value saved would be the test's own.
    PageFileSetting()
    {
        // Read by RegGetValueW as the room in the buffer and overwritten with the size of the
        // data, so it has to be set before the call.
        DWORD size = sizeof m_value;
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue, RRF_RT_REG_DWORD, nullptr,
                           &m_value, &size)
            == ERROR_SUCCESS)
            m_had = true;
    }
    // Runs also when an ASSERT ends the test early, since that is a plain return from the test's
    // body.
    ~PageFileSetting()
    {
        // A value that was absent is deleted again rather than written as 0.
        if (m_had)
            ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue, REG_DWORD, &m_value,
                              sizeof m_value);
        else
            ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue);
    }
    // The ASSERT returns from set() alone: the failure is recorded, but the calling test goes on.
    static void set(DWORD value)
    {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue, REG_DWORD, &value,
                                    sizeof value),
                  ERROR_SUCCESS);
    }
    // An absent value is nullopt, so comparing the result with 0u fails for it instead of taking
    // it for a stored zero.
    static std::optional<DWORD> read()
    {
        DWORD value = 0;
        DWORD size = sizeof value;
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue, RRF_RT_REG_DWORD, nullptr,
                           &value, &size)
            != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

private:
    bool m_had = false;
    // Means something only while m_had is true.
    DWORD m_value = 0;
};

TEST(ElevatedActions, OnlyTheNamesOfTheActionsThatNeedRightsAreTaken)
{
    for (const char* name : {"clear-page-file-at-shutdown", "flush-system-cache", "purge-system-caches"})
        EXPECT_TRUE(elevatedActionNamed(name)) << name;
    // The match is exact: upper case, a space before or after, and names such as
    // "empty-working-sets", which runs without the helper, are all turned down.
    for (const char* name : {"", "empty-working-sets", "drop-file-cache", "cycle-swap", "FLUSH-SYSTEM-CACHE",
                             " flush-system-cache", "flush-system-cache ", "C:\\Windows\\notepad.exe"})
        EXPECT_FALSE(elevatedActionNamed(name)) << '"' << name << '"';
}

TEST(ElevatedActions, TheHelperRefusesAnyCommandLineButOneActionNameAndDoesNothing)
{
    PageFileSetting kept;
    PageFileSetting::set(0);
    // Each row breaks the rule of one exact name in its own way. U+0100 cut to eight bits is 0, so
    // a narrowing comparison would see the plain name. The view of 29 characters is the name's 27,
    // a null and an x; its length is given because a view made from the pointer alone would stop
    // at the null.
    const std::vector<std::wstring_view> cases[] = {
        {},
        {L"clear-page-file-at-shutdown", L"flush-system-cache"},
        {L"clear-page-file-at-shutdown", L"clear-page-file-at-shutdown"},
        {L"clear-page-file-at-shutdown\u00e9"},
        {L"clear-page-file-at-shutdown\u0100"},
        {std::wstring_view(L"clear-page-file-at-shutdown\0x", 29)},
        {L"--help"},
    };
    // These go to runHelper inside this process; the calls after the loop go through the real
    // program, where the system's command line is split into arguments first.
    for (const auto& args : cases)
        EXPECT_EQ(runHelper(args), kHelperRefused) << args.size();
    EXPECT_EQ(runHelperProgram(L""), kHelperRefused);
    EXPECT_EQ(runHelperProgram(L"\"C:\\windows\\system32\\cmd.exe\" /c echo"), kHelperRefused);
    EXPECT_EQ(runHelperProgram(L"empty-working-sets"), kHelperRefused);
    // The clearing action stores 1, so a 0 still standing shows that no refused command line, in
    // this process or in the helper, carried it out.
    EXPECT_EQ(PageFileSetting::read(), 0u);
}

TEST(Win32Reclaim, ThePageFileBoxGoesThroughTheHelperStartedWithRunasAndOnlyOnce)
{
    PageFileSetting kept;
    PageFileSetting::set(0);
    const ReclaimAction clear[] = {ReclaimAction::ClearPageFileAtShutdown};
    // Only the helper's path is given, so the launcher is the built-in one and the registry is
    // changed by a separate process.
    ReclaimRun run = Win32Reclaim({helper()}).run(clear);
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0].outcome, Outcome::Done) << run.results[0].error;
    EXPECT_EQ(PageFileSetting::read(), 1u);

    // Set already: no helper is started, and none is needed.
    run = Win32Reclaim({testFolder() + L"missing.exe"}).run(clear);
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0].outcome, Outcome::Skipped);
    // A missing program would give "no-helper" had it been looked for; "already" shows that the
    // setting is read first.
    EXPECT_EQ(run.results[0].reason, "already");
}

TEST(Win32Reclaim, TheCachesThroughTheHelperFollowWhatThisWindowsAnswers)
{
    const ReclaimAction caches[] = {ReclaimAction::FlushSystemCache, ReclaimAction::PurgeSystemCaches};
    const ReclaimRun run = Win32Reclaim({helper()}).run(caches);
    ASSERT_EQ(run.results.size(), 2u);
    for (const ReclaimResult& result : run.results) {
        SCOPED_TRACE(std::string(reclaimActionName(result.action)));
        // The expected result is not fixed in the test: the action is carried out a second time
        // here, and its code decides which branch below applies.
        const DWORD here = runElevatedAction(result.action); // the same calls, in this process
        if (here == kHelperDone) {
            EXPECT_EQ(result.outcome, Outcome::Done);
        } else if (here == kHelperUnsupported) {
            EXPECT_EQ(result.outcome, Outcome::Skipped);
            EXPECT_EQ(result.reason, "unsupported");
        } else {
            EXPECT_EQ(result.outcome, Outcome::Failed);
            EXPECT_EQ(result.error, static_cast<int>(here));
        }
        // The figures before and after are wanted for a skipped or failed action too, not just for
        // one that was done.
        EXPECT_GT(result.before.memAvailable, 0);
        EXPECT_GT(result.after.memAvailable, 0);
    }
}

TEST(Win32Reclaim, TheUsersWorkingSetsAreEmptiedWithoutTheHelper)
{
    const ReclaimAction empty[] = {ReclaimAction::EmptyWorkingSets};
    int launches = 0;
    // The second member replaces the launcher, so the test can count the starts without any prompt
    // or process.
    const ReclaimRun run = Win32Reclaim({helper(), [&](const std::wstring&, std::string_view) {
                                             ++launches;
                                             return HelperLaunch{};
                                         }})
                               .run(empty);
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0].outcome, Outcome::Done) << run.results[0].error;
    EXPECT_GT(run.results[0].before.memAvailable, 0);
    EXPECT_EQ(launches, 0);
}

TEST(Win32Reclaim, RightsDeclinedOnceAreNotAskedForAgainAndTheOtherBoxesStillRun)
{
    std::vector<std::string> asked;
    Win32Reclaim reclaim({helper(), [&](const std::wstring&, std::string_view action) {
                              // The action's name arrives as a view, so it is copied into a string
                              // that outlives the call.
                              asked.emplace_back(action);
                              // Not started, with the code Windows gives when the user declines
                              // the prompt for rights.
                              return HelperLaunch{false, ERROR_CANCELLED};
                          }});
    const ReclaimAction actions[] = {ReclaimAction::FlushSystemCache, ReclaimAction::EmptyWorkingSets,
                                     ReclaimAction::PurgeSystemCaches};
    const ReclaimRun run = reclaim.run(actions);
    ASSERT_EQ(run.results.size(), 3u);
    // One entry for two actions that need rights: the first refusal also settles
    // PurgeSystemCaches, while EmptyWorkingSets between them still runs.
    EXPECT_EQ(asked, std::vector<std::string>{"flush-system-cache"});
    EXPECT_EQ(run.results[0].reason, "cancelled");
    EXPECT_EQ(run.results[1].outcome, Outcome::Done);
    EXPECT_EQ(run.results[2].outcome, Outcome::Skipped);
    EXPECT_EQ(run.results[2].reason, "cancelled");
}

TEST(Win32Reclaim, WhatTheHelperAnswersBecomesTheResult)
{
    struct Case {
        HelperLaunch launch;
        Outcome outcome;
        const char* reason;
        int error;
    };
    // With true the helper ran and the code is its answer; with false it never started and the
    // code is the launch's error. Done and unsupported leave error at 0, while any other code here
    // is passed on unchanged as the failure.
    const Case cases[] = {
        {{true, kHelperDone}, Outcome::Done, "", 0},
        {{true, kHelperUnsupported}, Outcome::Skipped, "unsupported", 0},
        {{true, ERROR_PRIVILEGE_NOT_HELD}, Outcome::Failed, "", ERROR_PRIVILEGE_NOT_HELD},
        {{true, ERROR_TIMEOUT}, Outcome::Failed, "", ERROR_TIMEOUT},
        {{false, ERROR_ACCESS_DENIED}, Outcome::Failed, "", ERROR_ACCESS_DENIED},
    };
    const ReclaimAction flush[] = {ReclaimAction::FlushSystemCache};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch.code);
        const ReclaimRun run =
            Win32Reclaim({helper(), [&](const std::wstring&, std::string_view) { return c.launch; }}).run(flush);
        ASSERT_EQ(run.results.size(), 1u);
        EXPECT_EQ(run.results[0].outcome, c.outcome);
        EXPECT_EQ(run.results[0].reason, c.reason);
        EXPECT_EQ(run.results[0].error, c.error);
        // The system's own words go with a failure.
        EXPECT_EQ(run.results[0].errorText.empty(), c.outcome != Outcome::Failed);
    }
}

TEST(Win32Reclaim, AMissingHelperIsSaidAndNothingIsStarted)
{
    int launches = 0;
    const ReclaimAction purge[] = {ReclaimAction::PurgeSystemCaches};
    const ReclaimRun run = Win32Reclaim({testFolder() + L"missing.exe", [&](const std::wstring&, std::string_view) {
                                             ++launches;
                                             return HelperLaunch{true, 0};
                                         }})
                               .run(purge);
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0].reason, "no-helper");
    EXPECT_EQ(launches, 0);
}

} // namespace
} // namespace platform::win32
