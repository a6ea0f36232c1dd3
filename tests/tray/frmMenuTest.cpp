/*
 * Checks the Qt form frmMenu, first as it is built and then after a load. The early tests read its
 * tree directly: names and captions in control order, places in the pop-up and submenu, the bold
 * default item and the pictures. The next ones trigger actions and open addresses, watching the
 * itemClicked signal and the recording opener. The last three call load on a program folder, where
 * the built-in French texts go into Francais.lng and the form takes its texts from the language
 * file chosen in the settings. Each test has a form of its own, so captions changed by one load do
 * not reach another.
 */
#include "tray/qt/frmMenu.h"

#include "lang/qt/QtModTrans.h"
#include "runtime/qt/ControlAccess.h"
#include "links/Links.h"
#include "ui_frmMenu.h"

#include "TrayFixture.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>

#include <string>
#include <vector>

namespace {

class TrayMenu : public TrayFixture {
protected:
    // Declared before ui, which refers into it: members are initialised in the order of their
    // declaration.
    frmMenu form{opener};
    Ui::frmMenu& ui = form.ui();
};

// One size and one pixel format for every picture, so that two images can be compared with == and
// their alpha read. An action without an icon gives a null image, which paintedPixels counts as 0.
QImage pictureOf(const QAction* action)
{
    return action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts the pixels that are not fully transparent; each comparison adds 1 or 0. A null image has
// no rows and gives 0.
int paintedPixels(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

} // namespace

TEST_F(TrayMenu, HoldsTheMenuTreeInItsControlOrder)
{
    struct Item {
        const char* name;
        const char* caption;
    };
    // The list is flat: the pop-up itself comes first, and RL and RO follow mmm, their parent,
    // before the next top-level item. A separator's caption reads as "-".
    const std::vector<Item> expected{
        {"menu", "Free Ram"},     {"s1", "-"},
        {"retour", "&Pelmar Free"}, {"mmm", "&Statistiques"},
        {"RL", "Ram Libre"},      {"RO", "Ram occupé"},
        {"rr", "-"},              {"update", "&Update"},
        {"contact", "&Contactez Moi"}, {"pelmar", "&Pelmar Web Site"},
        {"s3", "-"},              {"quit", "Quiter"},
    };

    const QList<QObject*> controls = runtime::controls(&form);
    // Stops the test on a different count, since the loop indexes controls by the length of
    // expected.
    ASSERT_EQ(controls.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runtime::controlName(controls[i]), QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(runtime::caption(controls[i]), QString::fromUtf8(expected[i].caption)) << expected[i].name;
    }
    EXPECT_EQ(form.objectName(), QStringLiteral("frmMenu"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pelmar Free Ram (Win:95-98-me-NT4-2000-XP)"));
    EXPECT_FALSE(form.isVisible());
}

TEST_F(TrayMenu, PopUpItemsAndSubmenuInTheirPlaces)
{
    // A submenu stands in its parent through its menuAction, so mmm appears in the list as that
    // action.
    const QList<QAction*> top{ui.s1, ui.retour, ui.mmm->menuAction(), ui.rr, ui.update,
                              ui.contact, ui.pelmar, ui.s3, ui.quit};
    EXPECT_EQ(ui.menu->actions(), top);
    EXPECT_EQ(ui.mmm->actions(), (QList<QAction*>{ui.RL, ui.RO}));

    for (QAction* separator : {ui.s1, ui.rr, ui.s3})
        EXPECT_TRUE(separator->isSeparator()) << separator->objectName().toStdString();
    for (QAction* item : {ui.retour, ui.RL, ui.RO, ui.update, ui.contact, ui.pelmar, ui.quit})
        EXPECT_FALSE(item->isSeparator()) << item->objectName().toStdString();
}

TEST_F(TrayMenu, DefaultItemIsDrawnBoldAndTheOthersAreNot)
{
    EXPECT_TRUE(ui.retour->font().bold());
    for (QAction* item : {ui.RL, ui.RO, ui.update, ui.contact, ui.pelmar, ui.quit})
        EXPECT_FALSE(item->font().bold()) << item->objectName().toStdString();
}

TEST_F(TrayMenu, SixItemsCarryTheirOwnPictures)
{
    const QList<QAction*> pictured{ui.retour, ui.mmm->menuAction(), ui.update, ui.contact, ui.pelmar, ui.quit};
    QList<QImage> pictures;
    for (QAction* item : pictured) {
        const QImage picture = pictureOf(item);
        // At 16 by 16 a picture has 256 pixels; asking for more than 40 painted ones rejects an
        // empty or nearly empty icon.
        EXPECT_GT(paintedPixels(picture), 40) << item->text().toStdString();
        // Each picture is looked up before it is added, so it is compared with all the earlier
        // ones and a picture used twice is caught.
        EXPECT_FALSE(pictures.contains(picture)) << item->text().toStdString();
        pictures << picture;
    }
    for (QAction* item : {ui.RL, ui.RO, ui.s1, ui.rr, ui.s3})
        EXPECT_TRUE(item->icon().isNull()) << item->objectName().toStdString();
}

TEST_F(TrayMenu, EachItemIsForwardedAsItsChoiceAndTheStatisticsEntriesAreQuiet)
{
    // The spy records each emission of the signal with its arguments, as long as it lives.
    QSignalSpy chosen(&form, &frmMenu::itemClicked);
    struct Case {
        QAction* item;
        tray::TrayItem choice;
    };
    const Case cases[] = {{ui.retour, tray::TrayItem::retour}, {ui.update, tray::TrayItem::update},
                          {ui.contact, tray::TrayItem::contact}, {ui.pelmar, tray::TrayItem::pelmar},
                          {ui.quit, tray::TrayItem::quit}};
    for (const Case& c : cases) {
        // Cleared for each item, so a count of 1 belongs to this trigger alone.
        chosen.clear();
        c.item->trigger();
        ASSERT_EQ(chosen.count(), 1) << c.item->objectName().toStdString();
        // The first front() is the emission, the second its first argument, held in a QVariant.
        EXPECT_EQ(chosen.front().front().value<tray::TrayItem>(), c.choice);
    }
    chosen.clear();
    for (QAction* quiet : {ui.RL, ui.RO})
        quiet->trigger();
    EXPECT_EQ(chosen.count(), 0);
    // The list is not cleared in this test, so it covers the five choices too: triggering update
    // or pelmar only reports the choice, and opening an address is left to the receiver.
    EXPECT_TRUE(fake.opened.empty());
}

TEST_F(TrayMenu, AnAddressOpensThroughTheOpener)
{
    form.open(links::kDownloadPage);
    form.open(links::kHomePage);
    // The two addresses arrive unchanged and in the order of the calls.
    EXPECT_EQ(fake.opened, (std::vector<std::string>{links::kDownloadPage, links::kHomePage}));
}

TEST_F(TrayMenu, LoadWritesItsSectionIntoTheMasterFileBesideTheOthers)
{
    const QString master = langPath(QStringLiteral("Francais.lng"));
    // Another form's section is there beforehand, to show that the load adds its own without
    // disturbing it.
    writeLatin1(master, QStringLiteral("[frmEssaiMemCpu]\r\nForm.Caption=Pelmar Free\r\n"));

    form.load(programFolder.path());

    // Thirteen lines: the form's own caption and then the twelve controls, in the order of the
    // control list, separators included.
    EXPECT_EQ(sectionLines(master, QStringLiteral("frmMenu")),
              (QStringList{
                  QStringLiteral("Form.Caption=Pelmar Free Ram (Win:95-98-me-NT4-2000-XP)"),
                  QStringLiteral("menu.Caption=Free Ram"),
                  QStringLiteral("s1.Caption=-"),
                  QStringLiteral("retour.Caption=&Pelmar Free"),
                  QStringLiteral("mmm.Caption=&Statistiques"),
                  QStringLiteral("RL.Caption=Ram Libre"),
                  QStringLiteral("RO.Caption=Ram occupé"),
                  QStringLiteral("rr.Caption=-"),
                  QStringLiteral("update.Caption=&Update"),
                  QStringLiteral("contact.Caption=&Contactez Moi"),
                  QStringLiteral("pelmar.Caption=&Pelmar Web Site"),
                  QStringLiteral("s3.Caption=-"),
                  QStringLiteral("quit.Caption=Quiter"),
              }));
    EXPECT_EQ(sectionLines(master, QStringLiteral("frmEssaiMemCpu")),
              QStringList{QStringLiteral("Form.Caption=Pelmar Free")});
    // No language was chosen in this test, so the master file itself becomes the language file.
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), master);
    // Imported from the master itself, the texts stay the built-in ones.
    EXPECT_EQ(ui.retour->text(), QStringLiteral("&Pelmar Free"));
    // The "-" read back from the file must leave a separator a separator and not turn it into an
    // entry with that text.
    EXPECT_TRUE(ui.s1->isSeparator());
}

TEST_F(TrayMenu, LoadTakesItsTextsFromTheChosenLanguageFile)
{
    const QString english = langPath(QStringLiteral("English.lng"));
    // The section name and form.caption differ in case from what the form writes, and RO's text
    // has spaces around it. The load must match names whatever their case and trim the value to
    // "Used RAM".
    writeLatin1(english, QStringLiteral("[FRMMENU]\r\n"
                                        "form.caption=Pelmar Free Ram tray\r\n"
                                        "retour.Caption=&Show Pelmar Free\r\n"
                                        "mmm.Caption=&Statistics\r\n"
                                        "RO.Caption=  Used RAM  \r\n"
                                        "quit.Caption=Quit\r\n"));
    // Set before the load, which is when the form looks up the chosen file.
    fake.settings["Pelmar Free/FILES/LNG"] = english.toStdString();

    form.load(programFolder.path());

    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), english);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pelmar Free Ram tray"));
    EXPECT_EQ(ui.retour->text(), QStringLiteral("&Show Pelmar Free"));
    EXPECT_EQ(ui.mmm->title(), QStringLiteral("&Statistics"));
    EXPECT_EQ(ui.RO->text(), QStringLiteral("Used RAM"));
    EXPECT_EQ(ui.quit->text(), QStringLiteral("Quit"));
    // Keys the file does not hold leave their texts alone.
    EXPECT_EQ(ui.RL->text(), QStringLiteral("Ram Libre"));
    EXPECT_EQ(ui.update->text(), QStringLiteral("&Update"));
    EXPECT_TRUE(ui.rr->isSeparator());
    // The master file still gets the built-in French texts.
    EXPECT_TRUE(sectionLines(langPath(QStringLiteral("Francais.lng")), QStringLiteral("frmMenu"))
                    .contains(QStringLiteral("retour.Caption=&Pelmar Free")));
}

TEST_F(TrayMenu, LoadWithoutLangFolderKeepsTheBuiltInTexts)
{
    // rmdir removes only an empty folder; the ASSERT makes sure it is really gone before the load
    // is tried.
    ASSERT_TRUE(QDir(programFolder.path()).rmdir(QStringLiteral("Lang")));

    form.load(programFolder.path());

    // The load must not make the missing folder: no master file appears, and the form goes on with
    // the captions it was built with.
    EXPECT_FALSE(QFile::exists(langPath(QStringLiteral("Francais.lng"))));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pelmar Free Ram (Win:95-98-me-NT4-2000-XP)"));
    EXPECT_EQ(ui.quit->text(), QStringLiteral("Quiter"));
}
