// A change of language reaches every open Qt window: its captions from the new file, then the
// texts it composes itself, and never a window deleted meanwhile.

#include "support/TempFolder.h"
#include "lang/LanguageChange.h"
#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtTexts.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

TEST(FollowLanguage, AChangeReachesEveryOpenWindowThenItsOwnTextsAndNoDeletedOne)
{
    TempFolder folder;
    const std::string english = (folder / "English.lng").string();
    writeBytes(english, "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quit\r\n"
                        "[frmMenu]\r\nquit.Caption=Quit\r\n"
                        "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n");
    QWidget mainWindow;
    mainWindow.setObjectName(QStringLiteral("frmEssaiMemCpu"));
    auto* quit = new QLabel(QStringLiteral("&Quitter"), &mainWindow);
    quit->setObjectName(QStringLiteral("ReyCommand1"));
    lang::followLanguageChanges(&mainWindow);

    QWidget menuWindow;
    menuWindow.setObjectName(QStringLiteral("frmMenu"));
    auto* menuQuit = new QLabel(QStringLiteral("Quiter"), &menuWindow);
    menuQuit->setObjectName(QStringLiteral("quit"));
    QStringList seen; // what each window's own step finds when it runs
    lang::followLanguageChanges(&menuWindow, [&] {
        seen << menuQuit->text() << lang::qText(lang::Text::MemoryFree, {QStringLiteral("1")});
    });
    auto* closed = new QWidget;
    closed->setObjectName(QStringLiteral("frmEssaiMemCpu"));
    lang::followLanguageChanges(closed, [&] { seen << QStringLiteral("deleted window"); });
    delete closed;

    lang::LanguageChange::instance().announce(english);

    EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Quit"), QStringLiteral("Free memory: 1 MB")}));
    lang::resetTexts();
}
