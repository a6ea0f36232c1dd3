// A change of language with every window open: the main window, the tray menu, the advanced
// window and the monitor's property sheet all take the new texts at once, composed texts
// included; in English no French word is left, and back in French every text is as before.

#include "shell/qt/frmEssaiMemCpu.h"

#include "lang/LanguageChange.h"
#include "lang/qt/QtModTrans.h"
#include "lang/RunTimeTexts.h"
#include "monitor/qt/PropertySheet.h"
#include "monitor/qt/aiMemCpu.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/qt/ControlAccess.h"
#include "tweaks/qt/advance.h"
#include "links/Links.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

const QString kEnglish = QStringLiteral(PELMAR_SOURCE_DIR "/Lang/English.lng");

// Every text a user can see or hear of an object: captions, titles, tool tips, items, tabs
// and what assistive technology is told.
QStringList shownTexts(QObject* object)
{
    QStringList texts;
    if (auto* action = qobject_cast<QAction*>(object))
        return {action->text(), action->toolTip()};
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return texts;
    if (widget->isWindow())
        texts << widget->windowTitle();
    texts << widget->toolTip();
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    if (auto* menu = qobject_cast<QMenu*>(widget))
        texts << menu->title();
    if (auto* tabs = qobject_cast<QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    // The colour page lists the monitor's property names: names of the code, not words.
    if (auto* list = qobject_cast<QListWidget*>(widget); list && list->objectName() != u"lstProperties")
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget))
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            texts << accessible->text(t);
    return texts;
}

// The texts of every open window (hidden ones included, as the tray menu window is) by object.
std::map<QObject*, QStringList> snapshot()
{
    std::map<QObject*, QStringList> all;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        all[top] = shownTexts(top);
        for (QObject* child : top->findChildren<QObject*>())
            if (QStringList texts = shownTexts(child); !texts.isEmpty())
                all[child] = texts;
    }
    return all;
}

QSet<QString> wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    QSet<QString> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured().toLower();
    return words;
}

// The words of every value of a language file.
QSet<QString> wordsOfFile(const QString& file)
{
    QSet<QString> words;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return words;
    for (const QString& line : QString::fromLatin1(in.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1Char(';')) && line.contains(QLatin1Char('=')))
            words += wordsOf(line.section(QLatin1Char('='), 1));
    return words;
}

class LanguageChange : public ::testing::Test {
protected:
    platform::FakeSystem system;
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    QTemporaryDir folder;
    QString master = folder.path() + QStringLiteral("/Francais.lng");
    frmEssaiMemCpu w;

    void SetUp() override
    {
        system.ticks = 7507000;
        ASSERT_TRUE(w.load());
        // The first memory tick loads the tray menu window and fills its statistics.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime::tag(control<QTimer>("Timer1")).isEmpty(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return control<QLabel>("Label13")->text().startsWith("Temps"); }, 5000));
        control<QAbstractButton>("PelmarCmd1")->click();
        ASSERT_NE(advanceWindow(), nullptr);
        sheet = openPropertySheet(control<aiMemCpu>("aiMemCpu1"));
        control<QSlider>("Slider1")->setValue(35);
    }

    void TearDown() override
    {
        delete sheet;
        lang::resetTexts();
    }

    template <class T>
    T* control(const char* name)
    {
        return w.findChild<T*>(QLatin1String(name));
    }

    static QWidget* topLevel(const char* name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name))
                return top;
        return nullptr;
    }

    static advance* advanceWindow() { return qobject_cast<advance*>(topLevel("advance")); }

    // What the program writes into its master file while French: every window and the table.
    void exportFrench()
    {
        for (const char* name : {"frmEssaiMemCpu", "frmMenu", "advance"})
            ModTrans::SaveFormTexts(topLevel(name), master);
        ModTrans::SaveRunTimeTexts(master);
    }

    QPointer<PropertySheet> sheet;
};

} // namespace

TEST_F(LanguageChange, EnglishReachesEveryOpenWindowAtOnce)
{
    lang::LanguageChange::instance().announce(kEnglish.toStdString());

    // The main window's composed texts, without waiting for a tick.
    EXPECT_EQ(control<QLabel>("Label8")->text(), QStringLiteral("Total RAM: 512 MB"));
    EXPECT_EQ(control<QLabel>("Label9")->text(), QStringLiteral("Used memory: 320.75 MB"));
    EXPECT_EQ(control<QLabel>("Label10")->text(), QStringLiteral("Free memory: 190.73 MB"));
    EXPECT_EQ(control<QLabel>("Label13")->text(), QStringLiteral("Uptime: 2h 5m 7s"));
    EXPECT_EQ(control<QLabel>("Label7")->text(), QStringLiteral("System: Windows 2000/XP [NT]"));
    EXPECT_EQ(control<QLabel>("Label11")->text(), QStringLiteral("Computer name: TESTHOST"));
    EXPECT_EQ(control<QLabel>("Label17")->text(), QStringLiteral("35 %")); // the slider's value, not the file's
    EXPECT_EQ(control<QAbstractButton>("ReyCommand1")->text(), QStringLiteral("&Quit"));

    // The tray menu: its items, and the statistics taken from the new memory lines.
    QWidget* menuWindow = topLevel("frmMenu");
    ASSERT_NE(menuWindow, nullptr);
    EXPECT_EQ(menuWindow->findChild<QAction*>(QStringLiteral("quit"))->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(menuWindow->findChild<QMenu*>(QStringLiteral("mmm"))->title(), QStringLiteral("&Statistics"));
    EXPECT_EQ(menuWindow->findChild<QAction*>(QStringLiteral("RL"))->text(), QStringLiteral("Free memory: 190.73 MB"));

    EXPECT_EQ(advanceWindow()->findChild<QAbstractButton*>(QStringLiteral("ReyCommand1"))->text(),
              QStringLiteral("&Close"));
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("aiMemCpu1 Properties"));
    const auto* tabs = sheet->findChild<QTabWidget*>();
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Display"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Colour"));
    EXPECT_EQ(control<QGroupBox>("fraCPU")->title(), QStringLiteral(" CPU used: "));

    // The subjects of the contact mails.
    QTest::mouseClick(control<QLabel>("Label16"), Qt::LeftButton);
    menuWindow->findChild<QAction*>(QStringLiteral("contact"))->trigger();
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], "mailto:contact@pelmarfree.example?subject=comments%20on%20Pelmar%20Free");
    EXPECT_EQ(desktop.opened[1], "mailto:contact@pelmarfree.example?subject=Contact%20from%20Pelmar%20Free%202007");
}

TEST_F(LanguageChange, InEnglishNoFrenchWordIsLeftAndBackInFrenchEveryTextIsAsBefore)
{
    const std::map<QObject*, QStringList> french = snapshot();
    exportFrench();

    // French words: those of the master file that English does not use, less the machine's
    // own and the maker's addresses.
    QSet<QString> frenchWords = wordsOfFile(master) - wordsOfFile(kEnglish);
    for (const std::string& machine : {desktop.hostName, system.version->csdVersion, std::string(links::kHomePage),
                                       std::string(links::kMailAddress)})
        frenchWords -= wordsOf(QString::fromStdString(machine));
    ASSERT_TRUE(frenchWords.contains(QStringLiteral("mémoire")));

    lang::LanguageChange::instance().announce(kEnglish.toStdString());
    for (const auto& [object, texts] : snapshot())
        for (const QString& text : texts) {
            const QSet<QString> left = wordsOf(text) & frenchWords;
            EXPECT_TRUE(left.isEmpty()) << object->objectName().toStdString() << " (" << object->metaObject()->className()
                                        << ") shows \"" << text.toStdString() << "\"";
        }

    lang::LanguageChange::instance().announce(master.toStdString());
    const std::map<QObject*, QStringList> again = snapshot();
    for (const auto& [object, texts] : french) {
        ASSERT_TRUE(again.count(object)) << object->objectName().toStdString();
        const QStringList now = again.at(object);
        ASSERT_EQ(now.size(), texts.size());
        // A value read back from a file loses the blanks around it (" Min" reads "Min").
        for (int i = 0; i < texts.size(); ++i)
            EXPECT_EQ(now[i].trimmed(), texts[i].trimmed()) << object->objectName().toStdString();
    }
}

TEST_F(LanguageChange, TheConfigurationPanelsMessagesFollowTheLanguage)
{
    control<QLineEdit>("Text3")->setText(QStringLiteral("4 5"));
    control<QAbstractButton>("xpcmdbutton1")->click();
    ASSERT_EQ(control<QLabel>("lblApplyStatus")->text().toStdString(), lang::text(lang::Text::ConfigNotApplied));

    lang::LanguageChange::instance().announce(kEnglish.toStdString());
    EXPECT_EQ(control<QLabel>("lblApplyStatus")->text(), QStringLiteral("Nothing was applied: correct the number of minutes."));
    EXPECT_EQ(control<QLabel>("lblMinutesError")->text(), QStringLiteral("A whole number from 1 to 1440"));
    EXPECT_FALSE(control<QLabel>("lblMinutesError")->isHidden());
}

TEST_F(LanguageChange, ARunTimeTextThatLooksLikeMarkupIsShownAsWritten)
{
    QFile file(folder.path() + QStringLiteral("/Markup.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Texts]\r\nMemoryFree=<b>%1</b> <img src=x>\r\n");
    file.close();
    lang::LanguageChange::instance().announce(file.fileName().toStdString());
    const QLabel* label = control<QLabel>("Label10");
    EXPECT_EQ(label->text(), QStringLiteral("<b>190.73</b> <img src=x>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(LanguageChange, MarkupInEveryTranslatableKeyIsShownAsWritten)
{
    // Every value of the master file, window texts and run-time texts, wrapped in markup a
    // rich text label would act on: an image of the folder (a FIFO there once froze a window).
    exportFrench();
    QFile in(master);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray marked;
    int keys = 0;
    for (const QByteArray& line : in.readAll().split('\n')) {
        const qsizetype equal = line.indexOf('=');
        if (line.startsWith(';') || line.startsWith('[') || equal < 0) {
            marked += line + '\n';
            continue;
        }
        marked += line.left(equal + 1) + "<b>" + line.mid(equal + 1).trimmed() + "</b><img src=\"" + folder.path().toUtf8()
            + "/x.png\">\r\n";
        ++keys;
    }
    ASSERT_GT(keys, 100);
    QFile out(folder.path() + QStringLiteral("/Markup.lng"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(marked);
    out.close();
    lang::LanguageChange::instance().announce(out.fileName().toStdString());

    // A label shows its text as written when it is plain text, a tool tip when read as rich
    // text it gives back its markup as words; buttons, titles, tabs and items never read markup.
    int shownMarkup = 0;
    auto check = [&](QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget)
            return;
        const std::string name = widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ")";
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().contains(u"<b>")) {
            ++shownMarkup;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << name << " shows " << label->text().toStdString();
        }
        if (const QString tip = widget->toolTip(); tip.contains(u"<b>") || tip.contains(u"&lt;b&gt;")) {
            ++shownMarkup;
            QTextDocument shown;
            shown.setHtml(tip);
            EXPECT_TRUE(!Qt::mightBeRichText(tip) || shown.toPlainText().contains(u"<b>")) << name << " tip " << tip.toStdString();
        }
    };
    for (QWidget* top : QApplication::topLevelWidgets()) {
        check(top);
        for (QObject* child : top->findChildren<QObject*>())
            check(child);
    }
    EXPECT_GT(shownMarkup, 20);
}

TEST(LanguageAtStart, AProgramStartedInEnglishComposesEveryTextInEnglish)
{
    platform::FakeSystem system;
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    desktop.settings["Pelmar Free/FILES/LNG"] = kEnglish.toStdString();
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    // Made before the load's import, the monitor and the system lines follow it.
    EXPECT_EQ(w.findChild<QGroupBox*>(QStringLiteral("fraCPU"))->title(), QStringLiteral(" CPU used: "));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label7"))->text(), QStringLiteral("System: Windows 2000/XP [NT]"));
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("Label17"))->text(), QStringLiteral("10 %"));
    EXPECT_EQ(w.findChild<QSlider*>(QStringLiteral("Slider1"))->accessibleName(), QStringLiteral("Memory to free"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.findChild<QLabel*>(QStringLiteral("Label13"))->text().startsWith("Uptime"); }, 5000));
    lang::resetTexts();
}
