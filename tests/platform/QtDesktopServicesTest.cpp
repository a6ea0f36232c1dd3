// What the Qt desktop's services leave behind, in the folders of this run; and the main of
// the Linux desktop tests, which keeps those folders apart from the user's.
#include "platform/qt/QtDesktop.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform {
namespace {

TEST(QtDesktopServices, StartAtLoginIsTheUsersAutostartEntry)
{
    QtDesktop desktop;
    const std::string entry = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString()
                              + "/autostart/pelmar-free.desktop";
    const DesktopOutcome done = desktop.setLaunchAtLogin(true, "Pelmar Free", "/opt/Pelmar Free/pelmar-free");
    EXPECT_EQ(done.location, entry);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(entry)));
    EXPECT_TRUE(desktop.setLaunchAtLogin(false, "Pelmar Free", "/opt/Pelmar Free/pelmar-free").ok());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(entry)));
    EXPECT_EQ(desktop.setLaunchAtLogin(true, "Pelmar Free", "relative/pelmar-free").status,
              DesktopOutcome::Status::NotWritable);
}

TEST(QtDesktopServices, TheClipboardAndTheSelectionAreLeftEmpty)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("a password"), QClipboard::Clipboard);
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
    QDir().mkpath(QFileInfo(list).path());
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><xbel version=\"1.0\"><bookmark href=\"file:///tmp/a\"/></xbel>");
    file.close();
    QtDesktop desktop;
    EXPECT_TRUE(desktop.clearRecentDocuments().ok());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("bookmark href"));
    file.close();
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
    if (!config.isValid() || !runtime.isValid() || !data.isValid())
        return EXIT_FAILURE;
    ::setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
