// The language choice: the list of "*.lng" files, the "Changer" box and the "&OK" button.

#include "support/TempFolder.h"
#include "lang/qt/FollowLanguage.h"
#include "lang/qt/LanguageList.h"
#include "lang/qt/QtModTrans.h"
#include "lang/qt/QtTexts.h"
#include "platform/fake/FakeDesktop.h"

#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

QStringList itemsOf(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

class LanguageListTest : public testing::Test {
protected:
    TempFolder folder;
    QString programFolder = QString::fromStdString(folder.path().string());
    QListWidget File1;
    QWidget mainWindow;
    QLabel* quit = new QLabel(QStringLiteral("&Quitter"), &mainWindow);
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};

    void SetUp() override
    {
        mainWindow.setObjectName(QStringLiteral("frmEssaiMemCpu"));
        quit->setObjectName(QStringLiteral("ReyCommand1"));
        std::filesystem::create_directory(folder / "Lang");
        writeBytes(folder / "Lang" / "Francais.lng", "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quitter\r\n");
        writeBytes(folder / "Lang" / "English.lng", "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quit\r\n");
        File1.setEnabled(false);
        lang::followLanguageChanges(&mainWindow);
    }

    void TearDown() override { lang::resetTexts(); }

    void select(const QString& name)
    {
        const auto found = File1.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        File1.setCurrentItem(found.first());
    }

    std::string setting() { return fake.settings["Pelmar Free/FILES/LNG"]; }
};

} // namespace

TEST_F(LanguageListTest, ListsTheLngFilesByNameWithoutRegardToCase)
{
    writeBytes(folder / "Lang" / "catalan.LNG", "");
    writeBytes(folder / "Lang" / "Notes.txt", "");
    writeBytes(folder / "Lang" / ".hidden.lng", "");
    std::filesystem::create_directory(folder / "Lang" / "Old.lng");
    lang::fillLanguageList(&File1, programFolder);
    EXPECT_EQ(itemsOf(File1), (QStringList{"catalan.LNG", "English.lng", "Francais.lng"}));
}

TEST_F(LanguageListTest, WithoutTheFolderTheListIsEmpty)
{
    std::filesystem::remove_all(folder / "Lang");
    lang::fillLanguageList(&File1, programFolder);
    EXPECT_EQ(File1.count(), 0);
}

TEST_F(LanguageListTest, TickingChangerEnablesAndRefreshesTheListKeepingTheSelection)
{
    lang::fillLanguageList(&File1, programFolder);
    select(QStringLiteral("English.lng"));
    writeBytes(folder / "Lang" / "Deutsch.lng", "");
    lang::check7Click(true, &File1, programFolder);
    EXPECT_TRUE(File1.isEnabled());
    EXPECT_EQ(itemsOf(File1), (QStringList{"Deutsch.lng", "English.lng", "Francais.lng"}));
    ASSERT_EQ(File1.selectedItems().size(), 1);
    EXPECT_EQ(File1.selectedItems().first()->text(), QStringLiteral("English.lng"));

    lang::check7Click(false, &File1, programFolder);
    EXPECT_FALSE(File1.isEnabled());
}

TEST_F(LanguageListTest, OkAppliesTheSelectedFileAtOnceAndRemembersIt)
{
    lang::fillLanguageList(&File1, programFolder);
    select(QStringLiteral("English.lng"));
    lang::buttonPlus1Click(true, &File1, programFolder);
    const QString path = programFolder + QStringLiteral("/Lang/English.lng");
    EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), path);
    EXPECT_EQ(setting(), path.toStdString());
}

TEST_F(LanguageListTest, OkDoesNothingWhileChangerIsNotTicked)
{
    ModTrans::TranslateForm(nullptr, QStringLiteral("before"));
    lang::fillLanguageList(&File1, programFolder);
    select(QStringLiteral("English.lng"));
    lang::buttonPlus1Click(false, &File1, programFolder);
    EXPECT_EQ(quit->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(ModTrans::LangFile(), "before");
    EXPECT_TRUE(fake.settings.empty());
}

TEST_F(LanguageListTest, OkWithNothingSelectedSavesTheFolderAndChangesNoText)
{
    lang::fillLanguageList(&File1, programFolder);
    lang::buttonPlus1Click(true, &File1, programFolder);
    const QString path = programFolder + QStringLiteral("/Lang/");
    EXPECT_EQ(setting(), path.toStdString());
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), path);
    EXPECT_EQ(quit->text(), QStringLiteral("&Quitter"));
}

TEST_F(LanguageListTest, OkReachesEveryOpenWindowThenItsOwnTextsAndNoDeletedOne)
{
    writeBytes(folder / "Lang" / "English.lng", "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quit\r\n"
                                                "[frmMenu]\r\nquit.Caption=Quit\r\n"
                                                "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n");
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

    lang::fillLanguageList(&File1, programFolder);
    select(QStringLiteral("English.lng"));
    lang::buttonPlus1Click(true, &File1, programFolder);

    EXPECT_EQ(quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Quit"), QStringLiteral("Free memory: 1 MB")}));
}
