// What the Windows System adds to the contract every System keeps: checked on the machine
// the tests run on (under Wine in the cross build), never against one machine's figures.

#include "platform/win32/Win32System.h"

#include <gtest/gtest.h>

#include <limits>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using platform::PriorityClass;
using platform::ReclaimAction;
using platform::ReclaimRun;
using platform::ThreadPriority;
using platform::VersionRecord;
using platform::Win32System;

TEST(Win32System, ABlockLargerThanTheAddressSpaceIsRefused)
{
    Win32System system;
    // In a 64-bit build this asks for 2^63 - 1 bytes. The refusal has to come back as a null
    // pointer, not as an exception, and leaves nothing to free.
    EXPECT_EQ(system.allocateBlock(std::numeric_limits<std::size_t>::max() / 2), nullptr);
}

TEST(Win32System, VersionRecordIsOfTheNtFamily)
{
    const auto record = Win32System().versionRecord();
    // An ASSERT, because the lines below dereference the record.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->platformId, platform::kPlatformWin32NT);
    EXPECT_GE(record->majorVersion, 5u);
    // Windows keeps this text in an array of 128 characters, the closing null included.
    EXPECT_LE(record->csdVersion.size(), 127u);
}

TEST(Win32System, TheRealVersionReplacesTheNumbersGetVersionReports)
{
    // 6.2.9200 is what Windows 8 and later report to a program whose manifest does not name them.
    const VersionRecord reported{6, 2, 9200, platform::kPlatformWin32NT, "Service Pack 1"};
    const struct {
        const char* name;
        std::optional<VersionRecord> real;
        VersionRecord expected;
    } cases[] = {
        {"the real numbers win", VersionRecord{10, 0, 19045, platform::kPlatformWin32NT, ""},
         {10, 0, 19045, platform::kPlatformWin32NT, "Service Pack 1"}},
        {"no real version: the reported one stays", std::nullopt, reported},
        {"another family is not taken", VersionRecord{4, 90, 3000, platform::kPlatformWin32Windows, ""}, reported},
    };
    for (const auto& c : cases) {
        const auto r = Win32System::correctedVersion(reported, c.real);
        EXPECT_EQ(r.majorVersion, c.expected.majorVersion) << c.name;
        EXPECT_EQ(r.minorVersion, c.expected.minorVersion) << c.name;
        EXPECT_EQ(r.buildNumber, c.expected.buildNumber) << c.name;
        EXPECT_EQ(r.platformId, c.expected.platformId) << c.name;
        EXPECT_EQ(r.csdVersion, c.expected.csdVersion) << c.name;
    }
}

TEST(Win32System, ProcessorCountersAreReadAndTheClockIsTheSystemTime)
{
    Win32System system;
    const auto processors = system.processorCount();
    ASSERT_TRUE(processors.ok);
    EXPECT_GE(processors.processors, 1u);

    const auto idle1 = system.idleTime();
    const auto idle2 = system.idleTime();
    ASSERT_TRUE(idle1.ok && idle2.ok);
    EXPECT_GE(idle1.ticks100ns, 0);
    // Idle time is a running total, so a second reading may equal the first but never be lower.
    EXPECT_GE(idle2.ticks100ns, idle1.ticks100ns);

    // 100-ns units since 1601, the FILETIME of now.
    const auto clock = system.systemTime();
    ASSERT_TRUE(clock.ok);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // The shift binds tighter than the |, so the high half moves up first and the unsigned low
    // half then fills the 32 bits below it.
    const std::int64_t expected = std::int64_t(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    constexpr std::int64_t kMinute = 60LL * 10000000;
    // The two clocks are read one after the other and cannot match exactly; the margin is 60 ×
    // 10,000,000 = 600,000,000 ticks.
    EXPECT_LT(std::llabs(clock.ticks100ns - expected), kMinute);
}

TEST(Win32System, PrioritiesReachTheProcessAndTheThread)
{
    Win32System system;
    system.setPriorityClass(PriorityClass::High);
    // Windows itself is asked, so the test does not depend on what the object believes it has set.
    EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), DWORD(HIGH_PRIORITY_CLASS));
    system.setThreadPriority(ThreadPriority::Highest);
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), THREAD_PRIORITY_HIGHEST);

    // Both priorities belong to the running test program and would stay raised for the tests after
    // this one. The checks above are EXPECTs, so this part is reached even when they fail.
    system.setThreadPriority(ThreadPriority::Normal);
    EXPECT_EQ(::GetThreadPriority(::GetCurrentThread()), THREAD_PRIORITY_NORMAL);
    system.setPriorityClass(PriorityClass::Normal);
    EXPECT_EQ(::GetPriorityClass(::GetCurrentProcess()), DWORD(NORMAL_PRIORITY_CLASS));
}

// The advanced window's boxes take Windows's own actions, told by the available memory;
// Linux's have no meaning here.
TEST(Win32System, TheAdvancedActionsAreWindowsOwnAndToldByTheAvailableMemory)
{
    Win32System system;
    // Addresses are compared: it must be that very object, not an equal copy.
    EXPECT_EQ(&system.reclaimOptions(), &platform::kWindowsReclaimOptions);
    const auto figures = system.memoryFigures();
    ASSERT_TRUE(figures);
    EXPECT_GT(figures->memAvailable, 0);
    EXPECT_EQ(figures->memFree, figures->memAvailable);

    const ReclaimAction linuxOnly[] = {ReclaimAction::DropFileCache, ReclaimAction::CompactMemory};
    const ReclaimRun run = system.reclaim(linuxOnly);
    // The run as a whole counts as Ran although both actions are skipped; a skip is told per
    // action, and each one asked for still gets its result.
    EXPECT_EQ(run.status, ReclaimRun::Status::Ran);
    ASSERT_EQ(run.results.size(), 2u);
    for (const platform::ReclaimResult& result : run.results) {
        EXPECT_EQ(result.outcome, platform::ReclaimResult::Outcome::Skipped);
        EXPECT_EQ(result.reason, "unsupported");
    }
}
