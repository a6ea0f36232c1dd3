// What every Desktop promises, run against each implementation: the Qt one and the fake
// the tests above the platform use. The shell's "open" is left out: the Qt desktop would
// start programs.
#include "platform/fake/FakeDesktop.h"
#include "platform/qt/QtDesktop.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <regex>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

// Names no other program uses, so that nothing here meets a real setting or lock.
std::string testApplication(const char* what)
{
    // The process id keeps runs at the same time apart. Within one run the same word gives the
    // same name, so words must differ between tests that share a store.
    return "Pelmar Contract " + std::string(what) + " " + std::to_string(::getpid());
}

// Holds one implementation, made anew for each test. The base depends on the template parameter,
// so the tests have to reach it as this->desktop.
template <typename Implementation>
class DesktopContract : public testing::Test {
protected:
    Implementation implementation;
    // Typed as the interface, so a test can call only what Desktop itself declares.
    Desktop& desktop = implementation;
};

using Implementations = testing::Types<QtDesktop, FakeDesktop>;
// Runs each TYPED_TEST once for each type in the list; an implementation added there is held to
// the same promises.
TYPED_TEST_SUITE(DesktopContract, Implementations);

TYPED_TEST(DesktopContract, ASettingReadsBackAsWrittenAndAMissingOneGivesTheDefault)
{
    const std::string application = testApplication("settings");
    EXPECT_EQ(this->desktop.readSetting(application, "FILES", "LNG", "the default"), "the default");
    // Values that a text store could spoil: accents, backslashes with one at the very end, outer
    // spaces, separators, quotes and comment signs. The empty string must come back empty and not
    // as the default, since it was written.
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
    // The three names differ in section or key only, so a store that ignored either would return a
    // later value for an earlier one.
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
    // On the heap so that the first holder can be destroyed in the middle of the test while the
    // second lives on.
    auto first = std::make_unique<TypeParam>();
    ASSERT_EQ(first->acquireInstanceLock(application), InstanceLock::Acquired);
    EXPECT_EQ(first->acquireInstanceLock(application), InstanceLock::Acquired); // the holder asking again

    TypeParam second;
    // Both objects are in one process, so the lock must tell holders apart by object and not by
    // process id.
    EXPECT_EQ(second.acquireInstanceLock(application), InstanceLock::HeldElsewhere);
    EXPECT_EQ(second.acquireInstanceLock(testApplication("another lock")), InstanceLock::Acquired);
    // Destroying the holder is what frees the lock; no call gives it back.
    first.reset();
    EXPECT_EQ(second.acquireInstanceLock(application), InstanceLock::Acquired);
}

TYPED_TEST(DesktopContract, TheHostHasANameAndADottedDecimalAddress)
{
    EXPECT_FALSE(this->desktop.localHostName().empty());
    const std::string address = this->desktop.localHostAddress();
    // The alternatives cover 250-255, 200-249, 100-199 and 0-99 without a leading zero, so neither
    // 256 nor 01 passes. regex_match has to match the whole address.
    const std::string octet = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    const std::regex dotted(octet + "(\\." + octet + "){3}");
    EXPECT_TRUE(std::regex_match(address, dotted)) << address;
}

TYPED_TEST(DesktopContract, SystemColoursAreRgbAndUnknownIndexesAreBlack)
{
    // A colour fills the low 24 bits; the top byte must be zero.
    for (int index = 0; index < kSysColorCount; ++index)
        EXPECT_LE(this->desktop.sysColor(index), 0x00FFFFFFu) << index;
    // kSysColorCount is the first index past the end, and the two extremes would expose a check
    // that overflows.
    for (const int index : {-1, kSysColorCount, 1000, INT_MAX, INT_MIN})
        EXPECT_EQ(this->desktop.sysColor(index), 0u) << index;
}

TYPED_TEST(DesktopContract, StartAtLoginIsSetAndTakenBackAgain)
{
    const std::string application = testApplication("autostart");
    // Each request is made twice: setting an entry that exists and removing one that is gone must
    // both succeed.
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(true, application, "/opt/Pelmar Free/pelmar-free").ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(true, application, "/opt/Pelmar Free/pelmar-free").ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(false, application, "/opt/Pelmar Free/pelmar-free").ok());
    EXPECT_TRUE(this->desktop.setLaunchAtLogin(false, application, "/opt/Pelmar Free/pelmar-free").ok());
}

TYPED_TEST(DesktopContract, AClipboardThatIsThereCanBeEmptied)
{
    ASSERT_TRUE(this->desktop.hasClipboard());
    EXPECT_TRUE(this->desktop.clearClipboard());
    // The second call meets a clipboard that is already empty, which still counts as success.
    EXPECT_TRUE(this->desktop.clearClipboard());
}

TYPED_TEST(DesktopContract, NoRecentDocumentsListIsNothingToEmpty)
{
    EXPECT_TRUE(this->desktop.checkRecentDocuments().ok());
    EXPECT_TRUE(this->desktop.clearRecentDocuments().ok());
}

// What the Qt desktop's services leave behind, in the folders of this run.
TEST(QtDesktopServices, StartAtLoginIsTheUsersAutostartEntry)
{
    QtDesktop desktop;
    // Qt derives this folder from XDG_CONFIG_HOME, which main points at a temporary folder.
    const std::string entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()
                              + "/autostart/pelmar-free.desktop";
    const DesktopOutcome done = desktop.setLaunchAtLogin(true, "Pelmar Free", "/opt/Pelmar Free/pelmar-free");
    EXPECT_EQ(done.location, entry);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(entry)));
    EXPECT_TRUE(desktop.setLaunchAtLogin(false, "Pelmar Free", "/opt/Pelmar Free/pelmar-free").ok());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(entry)));
    // A relative program path is refused with a status of its own and not written as an entry.
    EXPECT_EQ(desktop.setLaunchAtLogin(true, "Pelmar Free", "relative/pelmar-free").status,
              DesktopOutcome::Status::NotWritable);
}

TEST(QtDesktopServices, TheClipboardAndTheSelectionAreLeftEmpty)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("a password"), QClipboard::Clipboard);
    // Not every platform has a selection. Without one its text reads as empty, so the last check
    // below holds there too.
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("a selection"), QClipboard::Selection);
    QtDesktop desktop;
    EXPECT_TRUE(desktop.clearClipboard());
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QString());
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QString());
}

TEST(QtDesktopServices, TheRecentListIsTheOneInTheUsersDataFolder)
{
    const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/recently-used.xbel";
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(list).path());
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><xbel version=\"1.0\"><bookmark href=\"file:///tmp/a\"/></xbel>");
    file.close();
    QtDesktop desktop;
    EXPECT_TRUE(desktop.clearRecentDocuments().ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Only the bookmark has to be gone; an empty but valid list may remain.
    EXPECT_FALSE(file.readAll().contains("bookmark href"));
    file.close();
    // Leaves the data folder without a list, the state the contract test on recent documents
    // relies on.
    file.remove();
}

} // namespace
} // namespace platform

// The Qt desktop keeps its settings, its lock, its autostart entry and the recent list it
// empties in folders of this run only.
int main(int argc, char** argv)
{
    QTemporaryDir config;
    QTemporaryDir runtime; // made 0700, as the runtime folder must be
    QTemporaryDir data;
    // Without all three folders nothing may run, or the tests would write to the user's own
    // settings.
    if (!config.isValid() || !runtime.isValid() || !data.isValid())
        return EXIT_FAILURE;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    // Made only after the variables are set, so that everything Qt looks up follows them. The
    // clipboard needs this object too.
    QGuiApplication app(argc, argv);
    // Comes after Qt has taken its own options out of argc and argv.
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
