// What every System promises, run against each implementation: the native one of this
// build and the fake the tests above the platform use.
#include "platform/fake/FakeSystem.h"
#include "platform/registry/Registry.h"
#if defined(_WIN32)
#include "platform/win32/Win32System.h"
#else
#include "platform/linux/LinuxSystem.h"
#include "registry/HiveFolder.h"
#endif

#include <gtest/gtest.h>

#include <cstring>

namespace platform {
namespace {

// Each test body below is compiled and run twice, once with the native implementation of the build
// and once with FakeSystem. gtest builds a new fixture for every test, so an implementation starts
// afresh and nothing passes from one test to the next. The bodies go through the System reference,
// so it is the interface that is checked. A reading that a system may lack comes back as an empty
// optional or with ok false, and then nothing is asked of it. Figures are compared with a bound or
// with one another, since the native ones depend on the machine.
template <typename Implementation>
class SystemContract : public testing::Test {
protected:
#if !defined(_WIN32)
    // Members are destroyed in reverse order, so the folder also outlives the implementation that
    // uses it.
    HiveFolder hives; // first: the Linux registry is made inside it
#endif
    Implementation implementation;
    // The fixture is a template, so the tests must write this->system; the bare name would not be
    // looked up in the dependent base.
    System& system = implementation;
};

#if defined(_WIN32)
using NativeSystem = Win32System;
#else
using NativeSystem = LinuxSystem;
#endif
using Implementations = testing::Types<NativeSystem, FakeSystem>;
TYPED_TEST_SUITE(SystemContract, Implementations);

TYPED_TEST(SystemContract, MemoryStatusHasSomeMemoryAndNoMoreAvailableThanThere)
{
    const MemoryStatus status = this->system.memoryStatus();
    EXPECT_GT(status.totalPhys, 0);
    EXPECT_GE(status.availPhys, 0);
    EXPECT_LE(status.availPhys, status.totalPhys);
    EXPECT_GE(status.freePhys, 0);
    EXPECT_LE(status.freePhys, status.totalPhys);
}

TYPED_TEST(SystemContract, ObtainableMemoryAndTheGroupLimitAreNeverNegative)
{
    if (const auto obtainable = this->system.obtainableMemory()) {
        EXPECT_GE(*obtainable, 0);
    }
    if (const auto limit = this->system.memoryLimit()) {
        EXPECT_GE(*limit, 0);
    }
}

TYPED_TEST(SystemContract, AtLeastOneProcessorIsUsableAndNoMoreThanAreOnline)
{
    const unsigned usable = this->system.usableProcessors();
    EXPECT_GE(usable, 1u);
    if (const ProcessorCount online = this->system.processorCount(); online.ok) {
        EXPECT_LE(usable, online.processors);
    }
}

TYPED_TEST(SystemContract, ABlockCanBeWrittenWholeAndGivenBack)
{
    // 3 << 20 is 3145728 bytes, 3 MiB. Filling the whole length touches each page of it, so memory
    // that was reserved but cannot be written would fail here.
    constexpr std::size_t kBytes = std::size_t(3) << 20;
    auto* block = static_cast<unsigned char*>(this->system.allocateBlock(kBytes));
    ASSERT_NE(block, nullptr);
    std::memset(block, ' ', kBytes);
    EXPECT_EQ(block[0], ' ');
    EXPECT_EQ(block[kBytes - 1], ' ');
    this->system.releaseBlock(block, kBytes);
}

TYPED_TEST(SystemContract, ABlockOfNoBytesIsRefused)
{
    EXPECT_EQ(this->system.allocateBlock(0), nullptr);
    this->system.releaseBlock(nullptr, 0); // giving back nothing does nothing
}

TYPED_TEST(SystemContract, TheTickCountIsNeverNegativeAndNeverGoesBack)
{
    // Two statements fix the order of the readings. Both may fall in the same tick, so equal
    // values pass.
    const std::int64_t first = this->system.tickCount();
    const std::int64_t second = this->system.tickCount();
    EXPECT_GE(first, 0);
    EXPECT_GE(second, first);
}

TYPED_TEST(SystemContract, TheVersionRecordNamesAKnownFamilyAndFitsItsFields)
{
    const auto record = this->system.versionRecord();
    if (!record)
        return;
    EXPECT_TRUE(record->platformId == kPlatformWin32s || record->platformId == kPlatformWin32Windows
                || record->platformId == kPlatformWin32NT || record->platformId == kPlatformLinux)
        << record->platformId;
    EXPECT_LE(record->csdVersion.size(), VersionRecord::kCsdVersionMax);
}

TYPED_TEST(SystemContract, ProcessorReadingsCountAtLeastOneProcessorAndTimeMovesForward)
{
    if (const ProcessorCount count = this->system.processorCount(); count.ok)
        EXPECT_GE(count.processors, 1u);
    if (const ProcessorTime idle = this->system.idleTime(); idle.ok)
        EXPECT_GE(idle.ticks100ns, 0);
    const ProcessorTime first = this->system.systemTime();
    const ProcessorTime second = this->system.systemTime();
    if (first.ok && second.ok) {
        EXPECT_GE(first.ticks100ns, 0);
        EXPECT_GE(second.ticks100ns, first.ticks100ns);
    }
}

TYPED_TEST(SystemContract, TheRegistryOpensTheKeysEverySystemHas)
{
    registry::Registry& registry = this->system.registry();
    // Compares addresses: each call must hand out the same registry object, not a new one.
    EXPECT_EQ(&registry, &this->system.registry());
    for (const auto& [root, path] : {std::pair{registry::kHkeyCurrentUser, "Control Panel\\Desktop"},
                                     std::pair{registry::kHkeyLocalMachine, "SYSTEM\\CurrentControlSet\\Control"}}) {
        // A fresh handle for each key, closed before the next is opened. The checks are EXPECT, so
        // a failure on the first key still lets the second be tried.
        registry::Handle key = 0;
        EXPECT_EQ(registry.openKey(root, path, registry::kKeyRead, key), registry::kErrorSuccess) << path;
        EXPECT_EQ(registry.closeKey(key), registry::kErrorSuccess) << path;
    }
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TYPED_TEST(SystemContract, NoAdvancedActionsAskNothing)
{
    // An empty list counts as Ran even on a System that answers Unavailable as soon as an action
    // is asked, as Win32System does.
    const ReclaimRun run = this->system.reclaim({});
    EXPECT_EQ(run.status, ReclaimRun::Status::Ran);
    EXPECT_TRUE(run.results.empty());
}

TYPED_TEST(SystemContract, MemoryFiguresAreNeverNegativeButForUnknownLines)
{
    const auto figures = this->system.memoryFigures();
    if (!figures)
        return;
    // -1 is the one negative figure let through, for a line that is unknown; -2 would fail.
    for (const std::int64_t figure : {figures->memFree, figures->memAvailable, figures->cached, figures->swapTotal})
        EXPECT_GE(figure, -1);
}

} // namespace
} // namespace platform
