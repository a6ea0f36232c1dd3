// Opening, loading and closing the advanced window: the export into the master file, the
// translation from the chosen file, the fresh design states of each opening, and which way
// of closing brings the main window back.

#include "advance_ProgramFolder.h"
#include "platform/fake/FakeDesktop.h"
#include "tweaks/qt/advance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Settings entry that holds the path of the chosen language file. While it is absent, the window
// reads the master file Francais.lng.
const QString kSettingKey = QStringLiteral("Pelmar Free/FILES/LNG");

QByteArray cp1252(const QString& text)
{
    return text.toLatin1(); // the window's French letters are all in Latin-1
}

// The boxes' texts after a load: the profile read drops the blanks around a value, and the
// trailing blanks of the default it returns when nothing is read.
QString loadedCaption(int index)
{
    // The table is in control-array order and must be read with an index from 0 to 5, since
    // nothing checks the range. The double blank inside the last text stays, because blanks are
    // dropped at the ends of a value and not within it. The literals are UTF-8, hence fromUtf8
    // below.
    static const char* const kCaptions[] = {
        "&Déchargez les DLL de la mémoire",          "&Nettoyez le fichier SWAP en quittant windows",
        "&Optimisez la cache L2",                    "&Optimisez la mémoire du noyau de Windows",
        "&Optimisez la mémoire utilisée par Windows", "&Activez l'accés rapide au  mémoire",
    };
    return QString::fromUtf8(kCaptions[index]);
}

// Searches the whole child tree by object name. It returns null when nothing fits, and the
// reopening test relies on that to tell a real button from the title bar.
QAbstractButton* button(QWidget* window, const char* name)
{
    return window->findChild<QAbstractButton*>(QLatin1String(name));
}

// The title is read as a Qt property, so the frame's own class need not be known here. The frame
// must exist, because the found pointer is used without a check.
QString frameTitle(QWidget* window)
{
    return window->findChild<QWidget*>(QStringLiteral("FramePlus10"))->property("title").toString();
}

class AdvanceWindow : public testing::Test {
protected:
    // Deletes the main window while the fake desktop and the program folder still exist, as
    // members outlive TearDown. The flush then carries out deletions still queued for windows that
    // a test closed.
    void TearDown() override
    {
        main.reset(); // takes any advanced window still open with it
        flushDeletions();
    }

    // No event loop runs in these tests, so a closed window queued for deletion would stay alive.
    // This delivers the pending DeferredDelete events at once, for whichever object they were
    // posted to.
    static void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The callback given to the window counts calls instead of showing the main window, so a test
    // can tell whether, and how often, the main window was asked back. The window is handed the
    // main one as its first argument, and main must therefore still be set.
    advance* open(const AdvanceProgramFolder& programFolder)
    {
        return openAdvanceWindow(main.get(), [this] { ++mainShown; }, programFolder.path());
    }

    void chooseLanguageFile(const QString& path) { fake.settings[kSettingKey.toStdString()] = path.toStdString(); }

    platform::FakeDesktop fake;
    // Holds a reference to fake, so it has to be declared after it. Members are destroyed in
    // reverse order, which ends the scope before the fake desktop goes.
    platform::ScopedDesktop scoped{fake};
    AdvanceProgramFolder folder;
    std::unique_ptr<QWidget> main = std::make_unique<QWidget>();
    int mainShown = 0;
};

} // namespace

TEST_F(AdvanceWindow, LoadWritesTheWindowSectionIntoTheMasterFileUnderTheArrayKeys)
{
    open(folder);
    // Blanks at the ends of a caption are written as they are: one follows the equals sign of
    // Form.Caption, and one stands before the line end of PelmarCB1(5).Caption. They get lost when
    // the value is read back, not here.
    const QByteArray expected = cp1252(QStringLiteral(
        "[advance]\r\n"
        "Form.Caption= Pelmar Free 2.7\r\n"
        "FramePlus10.Caption= Optimisation avancée :\r\n"
        "PelmarCB1(0).Caption=&Déchargez les DLL de la mémoire\r\n"
        "PelmarCB1(1).Caption=&Nettoyez le fichier SWAP en quittant windows\r\n"
        "PelmarCB1(2).Caption=&Optimisez la cache L2\r\n"
        "PelmarCB1(3).Caption=&Optimisez la mémoire du noyau de Windows\r\n"
        "PelmarCB1(4).Caption=&Optimisez la mémoire utilisée par Windows\r\n"
        "PelmarCB1(5).Caption=&Activez l'accés rapide au  mémoire \r\n"
        "PelmarCmd1.Caption=&Appliquer\r\n"
        "ReyCommand1.Caption=&Fermer\r\n"));
    // Compares the file's raw bytes, so the order of the keys, the CRLF line ends and the one-byte
    // accented letters all count.
    EXPECT_EQ(folder.readLangFile(QStringLiteral("Francais.lng")), expected);
}

TEST_F(AdvanceWindow, LoadAddsItsSectionBesideTheOtherWindowsAndKeepsTheirKeys)
{
    // The other section has a Form.Caption key too, so an export that looked for the key without
    // regard to its section would change this one.
    const QByteArray other = "[frmEssaiMemCpu]\r\nForm.Caption=Pelmar Free\r\n";
    folder.writeLangFile(QStringLiteral("Francais.lng"), other);
    open(folder);
    const QByteArray master = folder.readLangFile(QStringLiteral("Francais.lng"));
    // The old content must still be the unbroken start of the file, with the new section after it.
    EXPECT_TRUE(master.startsWith(other));
    EXPECT_TRUE(master.contains("\r\n[advance]\r\nForm.Caption= Pelmar Free 2.7\r\n"));
    EXPECT_EQ(master.count("[advance]"), 1);
}

TEST_F(AdvanceWindow, WithNoLanguageChosenTheTextsComeBackFromTheMasterFileWithoutTheirBlanks)
{
    advance* window = open(folder);
    ASSERT_NE(window, nullptr);
    // The design caption starts with a blank. Its absence here shows that the text went through
    // the file and was not simply left as designed.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pelmar Free 2.7"));
    EXPECT_EQ(frameTitle(window), QStringLiteral("Optimisation avancée :"));
    for (int index = 0; index < advance::kOptionCount; ++index) {
        EXPECT_EQ(window->PelmarCB1(index)->text(), loadedCaption(index)) << index;
    }
    EXPECT_EQ(button(window, "ReyCommand1")->text(), QStringLiteral("&Fermer"));
}

TEST_F(AdvanceWindow, AKeyForIndexFiveOfTheArrayChangesThatBoxAlone)
{
    // Section and key are in another letter case than the export writes them, so this also checks
    // that names are matched without regard to case. The blanks around the value must go.
    chooseLanguageFile(folder.writeLangFile(QStringLiteral("Test.lng"),
                                            "[ADVANCE]\r\npelmarcb1(5).caption=  Fast memory access \r\n"));
    advance* window = open(folder);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PelmarCB1(5)->text(), QStringLiteral("Fast memory access"));
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(window->PelmarCB1(index)->text().toStdString(), loadedCaption(index).toStdString()) << index;
    }
    // The chosen file has no Form.Caption, so the default comes back. A default loses its trailing
    // blanks but keeps the leading one, unlike a value read from a file.
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelmar Free 2.7"));
}

TEST_F(AdvanceWindow, TheShippedEnglishFileTranslatesEveryText)
{
    // Reads the real file from the source tree, so a change to a text in English.lng has to be
    // repeated in the expectations below.
    QFile english(QStringLiteral(PELMAR_SOURCE_DIR "/Lang/English.lng"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    chooseLanguageFile(folder.writeLangFile(QStringLiteral("English.lng"), english.readAll()));
    advance* window = open(folder);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pelmar Free 2.7"));
    EXPECT_EQ(frameTitle(window), QStringLiteral("Advanced Optimisation:"));
    // Ordered by control index. The mnemonic letters differ from the French ones, so the
    // ampersands are part of what is compared.
    const char* const boxes[] = {
        "&Unload DLLs from memory",          "Clear the &swap file when Windows shuts down",
        "Optimise the L&2 cache",            "Optimise the Windows &kernel memory",
        "Optimise the memory used by &Windows", "&Enable fast memory access",
    };
    for (int index = 0; index < advance::kOptionCount; ++index) {
        EXPECT_EQ(window->PelmarCB1(index)->text(), QString::fromUtf8(boxes[index])) << index;
    }
    EXPECT_EQ(button(window, "PelmarCmd1")->text(), QStringLiteral("&Apply"));
    EXPECT_EQ(button(window, "ReyCommand1")->text(), QStringLiteral("&Close"));
}

TEST_F(AdvanceWindow, WithoutReadableLanguageFilesTheDesignTextsStay)
{
    struct Case {
        const char* what;
        bool langFolder;
        const char* chosenFile; // nullptr: no choice made, the master file is read
    };
    // The loop tests the pointer, so a null chosenFile leaves the setting absent and the window
    // falls back on the master file. The other rows do store a path, but one that cannot be read
    // as a file.
    const Case cases[] = {
        {"no Lang folder", false, nullptr},
        {"chosen file missing", true, "Missing.lng"},
        {"chosen path is a folder", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own in place of the fixture's, so a master file written
        // by one case cannot feed the next.
        AdvanceProgramFolder programFolder(c.langFolder);
        // The fake desktop lives through the whole loop, and a path chosen by the previous case
        // would otherwise still be set.
        fake.settings.clear();
        if (c.chosenFile)
            chooseLanguageFile(programFolder.langFile(QString::fromUtf8(c.chosenFile)));
        advance* window = open(programFolder);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral(" Pelmar Free 2.7"));
        EXPECT_EQ(frameTitle(window), QStringLiteral(" Optimisation avancée :"));
        for (int index = 0; index < advance::kOptionCount; ++index) {
            EXPECT_EQ(window->PelmarCB1(index)->text().toStdString(), loadedCaption(index).toStdString()) << index;
        }
        // The export to the master file does not depend on the chosen file: it happens whenever
        // the Lang folder exists. Without that folder no file may appear.
        EXPECT_EQ(QFile::exists(programFolder.langFile(QStringLiteral("Francais.lng"))), c.langFolder);
        // Both steps are needed before the next case, since opening while a window is still open
        // gives back that same window.
        window->close();
        flushDeletions();
    }
}

TEST_F(AdvanceWindow, EachOpeningStartsWithOnlyIndexOneTickedWhateverWasTickedBefore)
{
    // Closed either way, and opened again before the closed window's deletion came round.
    for (const char* closeBy : {"ReyCommand1", "title bar"}) {
        SCOPED_TRACE(closeBy);
        QPointer<advance> first = open(folder);
        ASSERT_NE(first, nullptr);
        // Sets the exact opposite of the opening state, so a box carried over from the first
        // window would show up in the second.
        for (int index = 0; index < advance::kOptionCount; ++index)
            first->PelmarCB1(index)->setChecked(index != 1);
        // No child is named "title bar", so the lookup gives null for that case and the window is
        // closed directly.
        if (QAbstractButton* fermer = button(first, closeBy))
            fermer->click();
        else
            first->close();

        advance* second = open(folder);
        ASSERT_NE(second, nullptr);
        // The first window still exists at this point, as its deletion is only queued. The two
        // addresses can therefore be compared, and a new window cannot have reused the old memory.
        EXPECT_NE(second, first.data());
        for (int index = 0; index < advance::kOptionCount; ++index) {
            EXPECT_EQ(second->PelmarCB1(index)->checkState(), index == 1 ? Qt::Checked : Qt::Unchecked) << index;
        }
        flushDeletions();
        // The late deletion of the first window must not disturb the second, which is closed
        // afterwards.
        EXPECT_TRUE(first.isNull());
        second->close();
        flushDeletions();
    }
}

TEST_F(AdvanceWindow, FermerUnloadsTheWindowAndBringsTheMainWindowBack)
{
    QPointer<advance> window = open(folder);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(mainShown, 0);

    button(window, "ReyCommand1")->click();
    EXPECT_EQ(mainShown, 1);
    EXPECT_FALSE(window->isVisible());
    flushDeletions();
    EXPECT_TRUE(window.isNull());
    // Counted again after the deletion, so that destroying the window does not call the main
    // window back a second time.
    EXPECT_EQ(mainShown, 1);
}

TEST_F(AdvanceWindow, ClosingFromTheTitleBarUnloadsTheWindowAndLeavesTheMainWindowHidden)
{
    QPointer<advance> window = open(folder);
    ASSERT_NE(window, nullptr);
    // close() returns true when the window accepts the close event. The callback must stay unused
    // on this path, unlike with ReyCommand1.
    EXPECT_TRUE(window->close());
    flushDeletions();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(mainShown, 0);
}

TEST_F(AdvanceWindow, AppliquerNeitherClosesTheWindowNorShowsTheMainWindow)
{
    advance* window = open(folder);
    ASSERT_NE(window, nullptr);
    button(window, "PelmarCmd1")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(mainShown, 0);
}

TEST_F(AdvanceWindow, OpeningWhileOpenBringsTheSameWindowForward)
{
    advance* first = open(folder);
    ASSERT_NE(first, nullptr);
    // Box 3 starts unticked, so its tick survives the second call only if no design state is
    // loaded again.
    first->PelmarCB1(3)->setChecked(true);
    EXPECT_EQ(open(folder), first);
    EXPECT_TRUE(first->PelmarCB1(3)->isChecked());
    int windows = 0;
    // The list also holds hidden windows, so a second instance would be counted even if it was
    // never shown.
    for (QWidget* top : QApplication::topLevelWidgets())
        windows += qobject_cast<advance*>(top) != nullptr;
    EXPECT_EQ(windows, 1);
}

TEST_F(AdvanceWindow, IsDeletedWithTheMainWindow)
{
    QPointer<advance> window = open(folder);
    ASSERT_NE(window, nullptr);
    // A child is deleted together with its parent at once, so the pointer is null without a flush.
    main.reset();
    EXPECT_TRUE(window.isNull());
}

TEST_F(AdvanceWindow, OpensCentredOverTheMainWindowAndInsideTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        QPoint mainTopLeft;
        bool centred;
    };
    // In the second case the main window, 516 by 328, sits 400 to the left and 300 above the
    // corner, leaving 116 by 28 on the screen. Centring over it would put the advanced window
    // outside, so there it only has to be moved inside.
    const Case cases[] = {
        {screen.topLeft() + QPoint(40, 30), true},
        {screen.topLeft() - QPoint(400, 300), false}, // main window mostly off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainTopLeft.x());
        main->setGeometry(QRect(c.mainTopLeft, QSize(516, 328)));
        advance* window = open(folder);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << window->x() << "," << window->y();
        if (c.centred) {
            // Within the thickness of the window's frame, which only the platform knows.
            const QSize frame = window->frameGeometry().size() - window->size();
            // The allowance is the whole frame size, so on a platform that draws no frame the two
            // centres must coincide.
            const QPoint offset = window->frameGeometry().center() - main->frameGeometry().center();
            EXPECT_LE(std::abs(offset.x()), frame.width());
            EXPECT_LE(std::abs(offset.y()), frame.height());
        }
        window->close();
        flushDeletions();
    }
}
