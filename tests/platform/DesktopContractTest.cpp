// What every Desktop promises, run against each implementation: the native one of the build
// (the Qt desktop, or the Windows one over scratch registry keys) and the fake the tests
// above the platform use. The shell's "open" is left out: a real desktop would start
// programs.
#include "platform/fake/FakeDesktop.h"

#if defined(_WIN32)
#include "ScratchRegistryKey.h"
#include "platform/win32/Win32Desktop.h"
#else
#include "platform/qt/QtDesktop.h"
#endif

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <regex>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

// Names no other program uses, so that nothing here meets a real setting or lock.
std::string testApplication(const char* what)
{
    // The process id keeps two test runs at the same time apart, and the given word keeps the
    // tests of one run apart.
    return "Pelmar Contract " + std::string(what) + " " + std::to_string(::getpid());
}

// A maker lives as long as a test: it makes desktops over stores of its own and gives a
// program path that is absolute on its system.
template <typename Implementation>
struct PlainMaker {
    // The maker holds no store, so whatever two of its desktops share must come from the
    // implementation itself. The lock tests depend on that: a second desktop has to see the lock
    // of the first.
    std::unique_ptr<Desktop> make() { return std::make_unique<Implementation>(); }
    // The folder name has a space in it, so start at login is tried with a path that a command
    // line would have to quote.
    std::string program() const { return "/opt/Pelmar Free/pelmar-free"; }
};

#if defined(_WIN32)
// Desktops of one maker work on the same two subkeys of one scratch key, so they see each other's
// settings, while another maker has a key of its own.
class ScratchWin32Maker {
public:
    std::unique_ptr<Desktop> make()
    {
        return std::make_unique<Win32Desktop>(m_key.path() + "\\Settings", m_key.path() + "\\Run");
    }
    std::string program() const { return "C:\\Program Files\\Pelmar Free\\pelmar-free.exe"; }

private:
    // Must outlive the desktops made from it, as they work on keys below its path.
    ScratchRegistryKey m_key;
};
using NativeMaker = ScratchWin32Maker;
#else
using NativeMaker = PlainMaker<QtDesktop>;
#endif

// The members are initialised in the order they stand and destroyed in reverse, so the desktop
// goes before the maker. Each test gets a new fixture, and with it a new maker and desktop.
template <typename Maker>
class DesktopContract : public testing::Test {
protected:
    Maker maker; // first: the desktop stands on its stores
    std::unique_ptr<Desktop> implementation = maker.make();
    Desktop& desktop = *implementation;
};

using Makers = testing::Types<NativeMaker, PlainMaker<FakeDesktop>>;
// Runs every TYPED_TEST below once for each maker, so a new implementation joins the contract by
// adding its maker to the list.
TYPED_TEST_SUITE(DesktopContract, Makers);

TYPED_TEST(DesktopContract, ASettingReadsBackAsWrittenAndAMissingOneGivesTheDefault)
{
    const std::string application = testApplication("settings");
    // Has to come before the first write, since the values below go to the same key. The this-> is
    // needed because the fixture is a base class that depends on the type parameter.
    EXPECT_EQ(this->desktop.readSetting(application, "FILES", "LNG", "the default"), "the default");
    // Values a text store could easily spoil: letters outside ASCII, a backslash at the end, outer
    // spaces, and the separators, quotes and brackets of ini files. The empty one must come back
    // empty, not as the default.
    const std::vector<std::string> values = {
        "/opt/Pelmar Free/Lang/Francais.lng",
        "/home/zoé/Lang/Español.lng",
        "C:\\Program Files\\Pelmar\\Lang\\",
        " spaces around ",
        "a=b;c,d \"quoted\" [x] #5",
        "",
    };
    for (const std::string& value : values) {
        this->desktop.writeSetting(application, "FILES", "LNG", value);
        EXPECT_EQ(this->desktop.readSetting(application, "FILES", "LNG", "the default"), value);
    }
}

TYPED_TEST(DesktopContract, SettingsOfOtherApplicationsSectionsAndKeysAreApart)
{
    const std::string first = testApplication("first");
    const std::string second = testApplication("second");
    // The three writes differ in key or section only, so a store that ignored either would let a
    // later value overwrite an earlier one.
    this->desktop.writeSetting(first, "FILES", "LNG", "one");
    this->desktop.writeSetting(first, "FILES", "OTHER", "two");
    this->desktop.writeSetting(first, "MORE", "LNG", "three");
    EXPECT_EQ(this->desktop.readSetting(first, "FILES", "LNG", ""), "one");
    EXPECT_EQ(this->desktop.readSetting(first, "FILES", "OTHER", ""), "two");
    EXPECT_EQ(this->desktop.readSetting(first, "MORE", "LNG", ""), "three");
    EXPECT_EQ(this->desktop.readSetting(second, "FILES", "LNG", "none"), "none");
}

TYPED_TEST(DesktopContract, TheInstanceLockHasOneHolderAtATime)
{
    const std::string application = testApplication("lock");
    // Not const like the others, because it is destroyed halfway through the test.
    auto first = this->maker.make();
    ASSERT_EQ(first->acquireInstanceLock(application), InstanceLock::Acquired);
    EXPECT_EQ(first->acquireInstanceLock(application), InstanceLock::Acquired); // the holder asking again

    // Both desktops live in the same process, so the lock must belong to the desktop object; one
    // held per process would let the second in.
    const auto second = this->maker.make();
    EXPECT_EQ(second->acquireInstanceLock(application), InstanceLock::HeldElsewhere);
    // Being refused one name must not keep a desktop from taking another.
    EXPECT_EQ(second->acquireInstanceLock(testApplication("another lock")), InstanceLock::Acquired);
    // Destroying the holder gives its lock back, with no call to releaseInstanceLock.
    first.reset();
    EXPECT_EQ(second->acquireInstanceLock(application), InstanceLock::Acquired);
}

TYPED_TEST(DesktopContract, ALockGivenBackLetsANewStartTakeIt)
{
    const std::string application = testApplication("lock given back");
    const auto first = this->maker.make();
    ASSERT_EQ(first->acquireInstanceLock(application), InstanceLock::Acquired);
    // The first desktop stays alive to the end of the test, so it is this call that frees the lock
    // and not the destructor.
    first->releaseInstanceLock();
    first->releaseInstanceLock(); // none held any more: nothing happens
    const auto second = this->maker.make();
    EXPECT_EQ(second->acquireInstanceLock(application), InstanceLock::Acquired);
}

TYPED_TEST(DesktopContract, TheHostHasANameAndADottedDecimalAddress)
{
    EXPECT_FALSE(this->desktop.localHostName().empty());
    const std::string address = this->desktop.localHostAddress();
    // The four alternatives cover 250 to 255, 200 to 249, 100 to 199 and 0 to 99. Since the whole
    // text has to match, 256 and a leading zero as in 01 are both turned down.
    const std::string octet = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    const std::regex dotted(octet + "(\\." + octet + "){3}");
    EXPECT_TRUE(std::regex_match(address, dotted)) << address;
}

TYPED_TEST(DesktopContract, SystemColoursAreRgbAndUnknownIndexesAreBlack)
{
    for (int index = 0; index < kSysColorCount; ++index)
        EXPECT_LE(this->desktop.sysColor(index), 0x00FFFFFFu) << index;
    // kSysColorCount itself is the first index past the end, and -1 the last one before the start.
    // The extremes catch an index that is narrowed or shifted before it is checked.
    for (const int index : {-1, kSysColorCount, 1000, INT_MAX, INT_MIN})
        EXPECT_EQ(this->desktop.sysColor(index), 0u) << index;
}

TYPED_TEST(DesktopContract, StartAtLoginIsSetAndTakenBackAgain)
{
    const std::string application = testApplication("autostart");
    const std::string program = this->maker.program();
    // Each state is asked for twice: setting what is already set, or taking back what is already
    // gone, must succeed too. Ending on false leaves the start at login switched off.
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(true, application, program).ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(true, application, program).ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(false, application, program).ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(false, application, program).ok());
}

TYPED_TEST(DesktopContract, AClipboardThatIsThereCanBeEmptied)
{
    // An ASSERT, since without a clipboard the calls below promise nothing. The second of them
    // finds it already empty and must still succeed.
    ASSERT_TRUE(this->desktop.hasClipboard());
    EXPECT_TRUE(this->desktop.clearClipboard());
    EXPECT_TRUE(this->desktop.clearClipboard());
}

TYPED_TEST(DesktopContract, NoRecentDocumentsListIsNothingToEmpty)
{
    EXPECT_TRUE(this->desktop.checkRecentDocuments().ok());
    EXPECT_TRUE(this->desktop.clearRecentDocuments().ok());
}

} // namespace
} // namespace platform
