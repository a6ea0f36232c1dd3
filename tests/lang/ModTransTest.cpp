// Export and import of a small window through the generic control access: a frame with
// labels, a button with a tool tip, a two-element check box array, a timer and a menu with
// a separator and a submenu.

#include "support/TempFolder.h"
#include "lang/LanguageChange.h"
#include "lang/qt/QtModTrans.h"
#include "lang/PrivateProfile.h"
#include "lang/qt/QtTexts.h"
#include "platform/fake/FakeDesktop.h"
#include "runtime/qt/ControlAccess.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {

// Exports the texts of a real widget tree to a language file, imports files into it, and compares
// the bytes or the widgets' texts. named() gives each object the name that becomes its key,
// TestWindow builds the tree, and expectedExport() is the exact file that tree must give. The
// fixture supplies a fresh folder and window for each test and resets the run-time texts, which
// outlive a window. The load-time tests put a FakeDesktop in place for the language setting and
// queue calls that run while translateAtLoad yields to the event loop.
template <typename T, typename... A>
T* named(const char* name, A&&... args)
{
    T* object = new T(std::forward<A>(args)...);
    object->setObjectName(QLatin1String(name));
    return object;
}

// The description of the "A propos :" panel: 367 characters, seven leading blanks.
const QString kDescription = QStringLiteral(
    "       Pelmar Free 2.7 est le logiciel numéro 1 dans l'optimisation de la mémoire physique, la mémoire "
    "virtuelle et la mémoire cache du processeur.. Il indique les ressources système et vous donne la possiblité "
    "d'optimiser votre Pc d'une manière fiable et stable. Pelmar Free 2.7 libère et défragmente même la mémoire "
    "utilisée ultérieurement par d'autres programmes .");

// Members are initialized in the order of declaration, so each parent (form, frame, menu) must
// stand before the children that receive it. The children are owned by their Qt parents and go
// when form is destroyed; nothing here deletes them. Adding, removing or renaming a control with a
// text changes what expectedExport() must hold.
struct TestWindow {
    QWidget form;
    QGroupBox* frame = named<QGroupBox>("Frame1", QStringLiteral("Information :"), &form);
    QLabel* label9 = named<QLabel>("Label9", QStringLiteral("Mémoire Utilisée :"), frame);
    QLabel* label18 = named<QLabel>("Label18", QStringLiteral(" Min"), frame);
    QLabel* label5 = named<QLabel>("Label5", kDescription, frame);
    QPushButton* quit = named<QPushButton>("ReyCommand1", QStringLiteral("&Quitter"), &form);
    QCheckBox* box0 = named<QCheckBox>("PelmarCB1_0", QStringLiteral("&Déchargez les DLL"), &form);
    QCheckBox* box1 = named<QCheckBox>("PelmarCB1_1", QStringLiteral("&Nettoyez le fichier SWAP"), &form);
    // Has a name but no text, so it adds no line to the export.
    QTimer* timer = named<QTimer>("Timer1", &form);
    QMenu* menu = named<QMenu>("menu", QStringLiteral("Free Ram"), &form);
    QAction* separator = named<QAction>("s1", &form);
    QAction* retour = named<QAction>("retour", QStringLiteral("&Pelmar Free"), &form);
    QMenu* stats = named<QMenu>("mmm", QStringLiteral("&Statistiques"), menu);
    QAction* rl = named<QAction>("RL", QStringLiteral("Ram Libre"), &form);

    TestWindow()
    {
        form.setObjectName(QStringLiteral("frmTest"));
        form.setWindowTitle(QStringLiteral("Pelmar Free"));
        quit->setToolTip(QStringLiteral("Fermer le programme"));
        // Only the second box has a tool tip, so the export holds a ToolTipText line for
        // PelmarCB1(1) and none for PelmarCB1(0).
        box1->setToolTip(QStringLiteral("Au prochain arrêt"));
        // Joins the box to the array under a common name and index, and its keys then read
        // "PelmarCB1(0)" instead of the object name "PelmarCB1_0".
        runtime::joinControlArray(box0, QStringLiteral("PelmarCB1"), 0);
        runtime::joinControlArray(box1, QStringLiteral("PelmarCB1"), 1);
        separator->setSeparator(true);
        menu->addAction(separator);
        menu->addAction(retour);
        menu->addMenu(stats);
        stats->addAction(rl);
    }
};

// The file the test window exports into an empty file, in cp1252 with CR LF.
std::string expectedExport()
{
    // The window's caption comes first, then each control followed by what it contains: Frame1
    // before its labels, mmm before RL. A tool tip follows its control's caption, the separator is
    // written as "-", and the leading blank of " Min" is kept in the file.
    const QString text = QStringLiteral(
        "[frmTest]\r\n"
        "Form.Caption=Pelmar Free\r\n"
        "Frame1.Caption=Information :\r\n"
        "Label9.Caption=Mémoire Utilisée :\r\n"
        "Label18.Caption= Min\r\n"
        "Label5.Caption=%1\r\n"
        "ReyCommand1.Caption=&Quitter\r\n"
        "ReyCommand1.ToolTipText=Fermer le programme\r\n"
        "PelmarCB1(0).Caption=&Déchargez les DLL\r\n"
        "PelmarCB1(1).Caption=&Nettoyez le fichier SWAP\r\n"
        "PelmarCB1(1).ToolTipText=Au prochain arrêt\r\n"
        "menu.Caption=Free Ram\r\n"
        "s1.Caption=-\r\n"
        "retour.Caption=&Pelmar Free\r\n"
        "mmm.Caption=&Statistiques\r\n"
        "RL.Caption=Ram Libre\r\n").arg(kDescription);
    const QByteArray latin1 = text.toLatin1(); // these texts need no cp1252-only letter
    return std::string(latin1.constData(), static_cast<std::size_t>(latin1.size()));
}

QString pathOf(const std::filesystem::path& file)
{
    return QString::fromStdString(file.string());
}

class ModTransTest : public testing::Test {
protected:
    TempFolder folder;
    TestWindow window;

    void TearDown() override { lang::resetTexts(); }

    QString file(const std::string& name, const std::string& bytes)
    {
        writeBytes(folder / name, bytes);
        return pathOf(folder / name);
    }
};

} // namespace

TEST_F(ModTransTest, ExportWritesTheCaptionAndEveryNonEmptyTextInControlOrder)
{
    ModTrans::SaveFormTexts(&window.form, pathOf(folder / "Francais.lng"));
    EXPECT_EQ(readBytes(folder / "Francais.lng"), expectedExport());
}

TEST_F(ModTransTest, ExportWritesAnEmptyWindowCaptionButNoEmptyControlText)
{
    window.form.setWindowTitle(QString());
    window.label9->clear();
    // The master already holds a value for Label9, whose text is now empty, so the test can tell a
    // skipped line from one overwritten with nothing.
    const QString master = file("Francais.lng", "[frmTest]\r\nLabel9.Caption=from an earlier run\r\n");
    ModTrans::SaveFormTexts(&window.form, master);
    const std::string bytes = readBytes(folder / "Francais.lng");
    // The CR LF on both sides ties the match to a whole line, which proves that the value is empty
    // and not merely that the key exists.
    EXPECT_NE(bytes.find("\r\nForm.Caption=\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nLabel9.Caption=from an earlier run\r\n"), std::string::npos); // keys are never deleted
}

TEST_F(ModTransTest, ExportOfASecondWindowAddsItsSectionAndKeepsTheFirst)
{
    const QString master = pathOf(folder / "Francais.lng");
    ModTrans::SaveFormTexts(&window.form, master);
    QWidget other;
    other.setObjectName(QStringLiteral("advance"));
    other.setWindowTitle(QStringLiteral(" Pelmar Free 2.7"));
    ModTrans::SaveFormTexts(&other, master);
    // A new section is set off from the previous one by an empty line, and the caption's leading
    // blank is written as it stands.
    EXPECT_EQ(readBytes(folder / "Francais.lng"), expectedExport() + "\r\n[advance]\r\nForm.Caption= Pelmar Free 2.7\r\n");
}

TEST_F(ModTransTest, ExportWithoutTheFolderWritesNothing)
{
    // The export does not create the missing Lang folder; it leaves without a file.
    ModTrans::SaveFormTexts(&window.form, pathOf(folder / "Lang" / "Francais.lng"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Lang"));
}

TEST_F(ModTransTest, ExportIntoAFolderOfAnotherUserIsSkippedAndSaysSo)
{
    // Root running a copy whose language folder a user owns: that user can plant anything at
    // the master's name, so root writes nothing there.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    const std::filesystem::path lang = folder / "Lang";
    std::filesystem::create_directory(lang);
    writeBytes(lang / "Francais.lng", "[frmTest]\r\n");
    // From here on the folder's owner differs from the user running the test, which is the
    // condition both exports below must refuse.
    ASSERT_EQ(::chown(lang.c_str(), 65534, 65534), 0);
    testing::internal::CaptureStderr();
    ModTrans::SaveRunTimeTexts(pathOf(lang / "Francais.lng"));
    ModTrans::SaveFormTexts(&window.form, pathOf(lang / "Francais.lng"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readBytes(lang / "Francais.lng"), "[frmTest]\r\n");
    // No other file may be left beside the master either.
    EXPECT_EQ(namesIn(lang), std::vector<std::string>{"Francais.lng"});
    EXPECT_NE(said.find(lang.string() + " is not this user's own folder"), std::string::npos) << said;
    // Two exports are refused but only one line is printed, so the message is not repeated for the
    // same folder.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(ModTransTest, ImportOfTheMasterFileGivesTheReadingRulesResults)
{
    const QString master = pathOf(folder / "Francais.lng");
    ModTrans::SaveFormTexts(&window.form, master);
    ModTrans::TranslateForm(&window.form, master);
    // Exported as " Min" and read back as "Min": reading drops the blanks around an unquoted
    // value, so a round trip through the master is not exact for such texts.
    EXPECT_EQ(window.label18->text(), QStringLiteral("Min"));
    EXPECT_EQ(window.label5->text(), kDescription.trimmed()); // read whole, without its leading blanks
    EXPECT_TRUE(window.label5->text().endsWith(QStringLiteral("d'autres programmes .")));
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quitter"));
    // The separator's exported caption "-" comes back in the import and must not turn it into an
    // ordinary entry.
    EXPECT_TRUE(window.separator->isSeparator());
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), master);
}

TEST_F(ModTransTest, ImportTakesEveryKindOfTextWhateverTheCaseOfNames)
{
    // The section and some keys differ in case from the object names. PelmarCB1(0) gets only a
    // caption and PelmarCB1(1) only a tool tip, to show that each text is taken by itself, and the
    // Timer1 line names an object without a caption, which the import has to pass over.
    const QString english = file("English.lng",
                                 "[FRMTEST]\r\n"
                                 "form.caption=Pelmar Free (English)\r\n"
                                 "reycommand1.CAPTION=&Quit\r\n"
                                 "ReyCommand1.ToolTipText=Close the program\r\n"
                                 "PelmarCB1(0).Caption=&Unload DLLs\r\n"
                                 "PelmarCB1(1).ToolTipText=At the next shutdown\r\n"
                                 "retour.Caption=&Show Pelmar Free\r\n"
                                 "mmm.Caption=&Statistics\r\n"
                                 "Timer1.Caption=a timer has no caption\r\n"
                                 "Label9.Caption=\r\n");
    ModTrans::TranslateForm(&window.form, english);
    EXPECT_EQ(window.form.windowTitle(), QStringLiteral("Pelmar Free (English)"));
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(window.quit->toolTip(), QStringLiteral("Close the program"));
    EXPECT_EQ(window.box0->text(), QStringLiteral("&Unload DLLs"));
    EXPECT_EQ(window.box1->text(), QStringLiteral("&Nettoyez le fichier SWAP")); // no key: unchanged
    EXPECT_EQ(window.box1->toolTip(), QStringLiteral("At the next shutdown"));
    EXPECT_EQ(window.retour->text(), QStringLiteral("&Show Pelmar Free"));
    EXPECT_EQ(window.stats->title(), QStringLiteral("&Statistics"));
    EXPECT_EQ(window.rl->text(), QStringLiteral("Ram Libre"));
    EXPECT_TRUE(window.label9->text().isEmpty()); // a key with an empty value empties the text
    EXPECT_EQ(window.frame->title(), QStringLiteral("Information :"));
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), english);
}

TEST_F(ModTransTest, LongValuesAreReadWhole)
{
    // Lengths from 254 to 100000 would expose a reader with a fixed buffer through a shortened
    // text. Long.lng is rewritten under the same name in each round, so the import must also see
    // the new contents and not those of the round before.
    for (const int length : {254, 255, 300, 100000}) {
        const QString value = QString(length, QLatin1Char('w'));
        ModTrans::TranslateForm(&window.form,
                                file("Long.lng", "[frmTest]\r\nLabel5.Caption=" + value.toStdString() + "\r\n"));
        EXPECT_EQ(window.label5->text(), value) << length;
        // The default is empty, so a key that was not found could not pass for the expected value.
        EXPECT_EQ(ModTrans::ReadLangValue(pathOf(folder / "Long.lng"), QStringLiteral("frmTest"),
                                          QStringLiteral("Label5.Caption"), QString()),
                  value)
            << length;
    }
}

TEST_F(ModTransTest, ImportTakesTheRunTimeTextsOfTheSameFile)
{
    ModTrans::TranslateForm(&window.form, file("English.lng",
                                               "[frmTest]\r\nReyCommand1.Caption=&Quit\r\n"
                                               "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n"));
    EXPECT_EQ(lang::qText(lang::Text::MemoryFree, {QStringLiteral("1,5")}), QStringLiteral("Free memory: 1,5 MB"));
    // The file has no MemoryUsed key, so that one text stays French while its neighbour is
    // translated.
    EXPECT_EQ(lang::qText(lang::Text::MemoryUsed, {QStringLiteral("2")}), QStringLiteral("Mémoire utilisée : 2 Mo"));

    // A file made before the table: every run-time text is French again.
    ModTrans::TranslateForm(nullptr, file("Old.lng", "[frmTest]\r\nReyCommand1.Caption=&Quit\r\n"));
    EXPECT_EQ(lang::qText(lang::Text::MemoryFree, {QStringLiteral("1,5")}), QStringLiteral("Mémoire libre : 1,5 Mo"));
}

TEST_F(ModTransTest, AnImportThatChangesTheRunTimeTextsSaysSo)
{
    int told = 0;
    // The lambda refers to the local told while the LanguageChange instance outlives this test, so
    // the subscription has to end before the function returns. The checks in between are
    // non-fatal, so the last line is reached even when one of them fails.
    const lang::LanguageChange::Subscription subscription =
        lang::LanguageChange::instance().subscribe({{}, [&] { ++told; }});
    const QString english = file("English.lng", "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n");
    ModTrans::TranslateForm(&window.form, english);
    EXPECT_EQ(told, 1);
    ModTrans::TranslateForm(&window.form, english); // a second window's import from the same file
    EXPECT_EQ(told, 1);
    // This file has no Texts section, so MemoryFree goes from English back to French and the
    // observer is told a second time.
    ModTrans::TranslateForm(&window.form, file("Old.lng", "[frmTest]\r\nReyCommand1.Caption=&Quit\r\n"));
    EXPECT_EQ(told, 2);
    lang::LanguageChange::instance().unsubscribe(subscription);
}

TEST_F(ModTransTest, RunTimeTextsAreExportedBesideTheWindowsSectionsAndEachReadsBackAsTheFrenchText)
{
    const QString master = pathOf(folder / "Francais.lng");
    ModTrans::SaveFormTexts(&window.form, master);
    ModTrans::SaveRunTimeTexts(master);
    const std::string bytes = readBytes(folder / "Francais.lng");
    // rfind with position 0 can match only at the start, so a result of 0 means that the file
    // begins with the windows' section followed by the Texts section.
    EXPECT_EQ(bytes.rfind(expectedExport() + "\r\n[Texts]\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\nMonitorFailed=:(\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nMemoryFree=M\xE9moire libre : %1 Mo\r\n"), std::string::npos); // cp1252
    // The value starts and ends with a blank, so it is written in quotes; unquoted, reading would
    // strip the blanks and the comparison with the French text below would fail.
    EXPECT_NE(bytes.find("\r\nMonitorCpuFrame=\" CPU utilis\xE9 : \"\r\n"), std::string::npos); // blanks kept
    const lang::ProfileDocument document = lang::ProfileDocument::parse(bytes);
    for (const lang::TextEntry& entry : lang::textTable()) {
        // Presence is checked first because readProfileString answers a missing key with the empty
        // default, which by itself would not say that the key is absent.
        ASSERT_TRUE(document.value(lang::kTextsSection, entry.key)) << entry.key;
        EXPECT_EQ(lang::readProfileString(document, lang::kTextsSection, entry.key, "", 1u << 20), entry.french)
            << entry.key;
    }
    ModTrans::SaveRunTimeTexts(master); // a second export changes nothing
    EXPECT_EQ(readBytes(folder / "Francais.lng"), bytes);
}

TEST_F(ModTransTest, AMissingOrDamagedFileLeavesEveryText)
{
    ModTrans::TranslateForm(&window.form, pathOf(folder / "Missing.lng"));
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quitter"));
    // The length is given because the bytes contain zeros: built from the pointer alone, the
    // string would end at its first byte and the file would be empty.
    ModTrans::TranslateForm(&window.form, file("Binary.lng", std::string("\0\xFF\x01[frmTest\0]\r\n=\xFE", 13)));
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(window.form.windowTitle(), QStringLiteral("Pelmar Free"));
}

TEST_F(ModTransTest, AUtf8FileShowsItsTextsInFull)
{
    // The first three bytes are the UTF-8 byte order mark. The value's two characters do not exist
    // in cp1252, so they come out right only when the file is read as UTF-8.
    ModTrans::TranslateForm(&window.form, file("Nihongo.lng", "\xEF\xBB\xBF[frmTest]\r\nReyCommand1.Caption=\xE7\xB5\x82\xE4\xBA\x86\r\n"));
    EXPECT_EQ(window.quit->text(), QStringLiteral("終了"));
}

TEST_F(ModTransTest, TextsFromAFileAreShownAsWrittenNeverAsMarkup)
{
    ModTrans::TranslateForm(&window.form, file("Markup.lng",
                                               "[frmTest]\r\nLabel9.Caption=<b>bold</b>\r\n"
                                               "ReyCommand1.ToolTipText=<img src=\"x.png\">\r\n"));
    EXPECT_EQ(window.label9->text(), QStringLiteral("<b>bold</b>"));
    // text() returns the source string in any format, so the check above cannot tell whether the
    // label would draw bold type. Under Qt's default of automatic detection it would, hence the
    // check of the format.
    EXPECT_EQ(window.label9->textFormat(), Qt::PlainText);
    QTextDocument shown;
    // A tool tip has no plain-text setting of its own, so the markup has to be neutralized in the
    // string. Rendering it as HTML must give back the characters of the file, not an image.
    shown.setHtml(window.quit->toolTip()); // a tool tip that looks like markup is shown as markup
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<img src=\"x.png\">"));
}

TEST_F(ModTransTest, WriteAndReadLangValueFollowTheProfileRules)
{
    const QString lang = pathOf(folder / "Test.lng");
    // The file does not exist yet and is created by the write. The blanks around the value are
    // gone when it is read back, and the lookup ignores case in both section and key.
    EXPECT_TRUE(ModTrans::WriteLangValue(lang, QStringLiteral("frmMenu"), QStringLiteral("quit.Caption"),
                                         QStringLiteral(" Quitter ")));
    EXPECT_EQ(ModTrans::ReadLangValue(lang, QStringLiteral("FRMMENU"), QStringLiteral("Quit.Caption"), QStringLiteral("d")),
              QStringLiteral("Quitter"));
    // The default is returned for the unknown key, and its trailing blank is dropped too.
    EXPECT_EQ(ModTrans::ReadLangValue(lang, QStringLiteral("frmMenu"), QStringLiteral("none"), QStringLiteral("défaut ")),
              QStringLiteral("défaut"));
    EXPECT_FALSE(ModTrans::WriteLangValue(pathOf(folder / "no" / "Test.lng"), QStringLiteral("s"), QStringLiteral("k"),
                                          QStringLiteral("v")));
}

TEST_F(ModTransTest, LoadTimeTranslationExportsThenImportsTheChosenFile)
{
    // Must come before file("Lang/English.lng"), which writes into this folder; translateAtLoad
    // also exports the master here.
    std::filesystem::create_directory(folder / "Lang");
    const QString chosen = file("Lang/English.lng", "[frmTest]\r\nLabel9.Caption=Used Memory:\r\n");
    platform::FakeDesktop fake;
    fake.settings["Pelmar Free/FILES/LNG"] = chosen.toStdString();
    // Declared after fake, so it is destroyed first and never outlives the desktop it was given.
    platform::ScopedDesktop scoped(fake);

    // Queued before the load: it runs in the first yield, after the export.
    QMetaObject::invokeMethod(
        window.label9, [this] { window.label9->setText(QStringLiteral("tick")); }, Qt::QueuedConnection);
    ModTrans::translateAtLoad(&window.form, pathOf(folder.path()));

    // The master holds Label9's original text and not "tick", so the export was done before the
    // first yield.
    EXPECT_EQ(readBytes(folder / "Lang" / "Francais.lng"), expectedExport());
    // The import runs after the queued call and replaces "tick"; an import before the yield would
    // have left "tick" on the label.
    EXPECT_EQ(window.label9->text(), QStringLiteral("Used Memory:"));
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), chosen);
}

TEST_F(ModTransTest, LoadTimeTranslationWithoutASettingUsesTheMasterFile)
{
    std::filesystem::create_directory(folder / "Lang");
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped(fake);
    ModTrans::translateAtLoad(&window.form, pathOf(folder.path()));
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), pathOf(folder / "Lang" / "Francais.lng"));
    // " Min" has become "Min", which shows that the master just exported was also read back; the
    // unchanged &Quitter alone would not prove it.
    EXPECT_EQ(window.label18->text(), QStringLiteral("Min"));
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quitter"));
}

TEST_F(ModTransTest, AControlDeletedDuringALoadYieldIsLeftOutOfTheImport)
{
    std::filesystem::create_directory(folder / "Lang");
    const QString chosen = file("Lang/English.lng", "[frmTest]\r\nLabel9.Caption=Used Memory:\r\nReyCommand1.Caption=&Quit\r\n");
    platform::FakeDesktop fake;
    fake.settings["Pelmar Free/FILES/LNG"] = chosen.toStdString();
    platform::ScopedDesktop scoped(fake);
    QPointer<QLabel> label9(window.label9);
    // The call is queued on the frame so that it does not run on the very object it deletes.
    // Afterwards window.label9 dangles and must not be used; the QPointer, which Qt clears on
    // deletion, is what the test asks.
    QMetaObject::invokeMethod(window.frame, [this] { delete window.label9; }, Qt::QueuedConnection);
    ModTrans::translateAtLoad(&window.form, pathOf(folder.path()));
    EXPECT_TRUE(label9.isNull());
    // The chosen file also names the deleted Label9, and the import must still go on to the
    // controls that remain.
    EXPECT_EQ(window.quit->text(), QStringLiteral("&Quit"));
}

TEST_F(ModTransTest, AComputedLineIsExportedAsItStandsAndReplacedOnlyByAFileThatNamesIt)
{
    std::filesystem::create_directory(folder / "Lang");
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped(fake);
    window.label9->setText(QStringLiteral("Système : Linux"));
    ModTrans::translateAtLoad(&window.form, pathOf(folder.path()));
    // The text set just before the load is exported, not the one the window was built with; \xE8
    // is the cp1252 byte for "è".
    EXPECT_NE(readBytes(folder / "Lang" / "Francais.lng").find("\r\nLabel9.Caption=Syst\xE8me : Linux\r\n"), std::string::npos);

    // This file has no key for Label9, so the line keeps its text; the next file names it and
    // replaces it.
    ModTrans::TranslateForm(&window.form, file("Lang/English.lng", "[frmTest]\r\nReyCommand1.Caption=&Quit\r\n"));
    EXPECT_EQ(window.label9->text(), QStringLiteral("Système : Linux"));
    ModTrans::TranslateForm(&window.form, file("Lang/Fixed.lng", "[frmTest]\r\nLabel9.Caption=System: fixed\r\n"));
    EXPECT_EQ(window.label9->text(), QStringLiteral("System: fixed"));
}

TEST(ModTransLoad, AWindowDeletedDuringAYieldIsNotImportedInto)
{
    TempFolder folder;
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped(fake);
    // Allocated on the heap, unlike the fixture's window, because the queued call deletes it
    // during the load.
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("frmTest"));
    QPointer<QWidget> watch(window);
    // The application object receives the call, so it still runs and completes while the window
    // itself goes away.
    QMetaObject::invokeMethod(qApp, [window] { delete window; }, Qt::QueuedConnection);
    ModTrans::translateAtLoad(window, QString::fromStdString(folder.path().string()));
    // Shows that the deletion did happen during the load; the rest of the test is that
    // translateAtLoad returns without touching the deleted window.
    EXPECT_TRUE(watch.isNull());
}
