/*
 * Builds the main window's form with setupUi() and compares the result with tables of what the
 * design asks for: names, classes, parents, texts, order, places, visibility and starting values.
 * The fixture makes a fresh form for each test, over a fake system and a fake desktop, and never
 * shows it. Several tests walk kControls and fetch each widget by its object name through
 * control(), so a renamed or missing control comes back as a null pointer. A control added to the
 * form needs a row at the right position in that table, or the order test fails.
 */
#include "ui_frmEssaiMemCpu.h"

#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/Twips.h"
#include "widgets/Artwork.h"

#include <QAccessible>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The main window's form alone, without the window's behaviour.
class Form : public ::testing::Test {
protected:
    // The body runs after every member is constructed, those declared further down included, so
    // both fakes are installed by the time setupUi() creates the monitor.
    Form() { ui.setupUi(&window); }

    // Searches the whole tree below the window, not just its direct children, and gives nullptr
    // when no widget has that name. The window itself is never found this way.
    QWidget* control(const char* name) const
    {
        return window.findChild<QWidget*>(QString::fromUtf8(name));
    }

    // The monitor on the form asks the system for priorities and processor times, the
    // desktop for its colours.
    platform::FakeSystem system;
    // Declared after the fake it installs, so it is destroyed first and the fake outlives its
    // installation. The desktop pair below keeps the same order.
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    // Declared after the scopes and so destroyed before them: the monitor and the other child
    // widgets go while the fakes are still installed. `ui` holds pointers to widgets that this
    // window owns.
    QWidget window;
    Ui::frmEssaiMemCpu ui;
};

// An empty caption and a null one are different claims: "" says that the control has a caption
// with nothing in it, nullptr that it has none at all. For tool tips "" covers both cases.
struct ControlRow {
    const char* name;
    const char* className;
    const char* parent;
    const char* caption; // nullptr: the control has no caption
    const char* toolTip;
};

// Compared character by character, so the leading spaces, the double full stop and the space
// before the last one all count. The literals are joined without a separator; each space between
// words has to be inside one of them.
const char* const kDescription =
    "       Pelmar Free 2.7 est le logiciel numéro 1 dans l'optimisation de la mémoire physique, la "
    "mémoire virtuelle et la mémoire cache du processeur.. Il indique les ressources système et vous donne "
    "la possiblité d'optimiser votre Pc d'une manière fiable et stable. Pelmar Free 2.7 libère et "
    "défragmente même la mémoire utilisée ultérieurement par d'autres programmes .";

// The window's own object name, which is what the parent check compares for controls that stand
// directly on the window.
constexpr const char* kWin = "frmEssaiMemCpu";

// Every control of the form, in the order that the language export walks.
const ControlRow kControls[] = {
    {"Image4", "QLabel", kWin, "", ""},
    {"Label22", "QLabel", kWin, "(Win9.x, NT, 2000, Xp, Vista)", ""},
    {"image2", "ButtonPlus", kWin, "L'aide", ""},
    {"Label24", "QLabel", kWin, "EN", ""},
    {"Label25", "QLabel", kWin, "FR", ""},
    {"Shape4", "Shape", kWin, nullptr, ""},
    {"ButtonPlus6", "ButtonPlus", kWin, "&Accueil", ""},
    {"ButtonPlus5", "ButtonPlus", kWin, "RAM", ""},
    {"ButtonPlus4", "ButtonPlus", kWin, "Config", ""},
    {"ButtonPlus3", "ButtonPlus", kWin, "Boost", ""},
    {"ButtonPlus2", "ButtonPlus", kWin, "About", ""},
    {"Image1", "QLabel", kWin, "", "Optimise"},

    {"Frame1", "FramePlus", kWin, "Information :", ""},
    {"FramePlus2", "FramePlus", "Frame1", "Mémoire Physique :", ""},
    {"Label8", "QLabel", "FramePlus2", "Mémoire Totale :", ""},
    {"Label9", "QLabel", "FramePlus2", "Mémoire Utilisée :", ""},
    {"Label10", "QLabel", "FramePlus2", "Mémoire Libre :", ""},
    {"Label4", "QLabel", "Frame1", "Mémoire Libre :", ""},
    {"RamLibre", "XP_ProgressBar", "Frame1", nullptr, ""},
    {"Label3", "QLabel", "Frame1", "Mémoire Utilisée :", ""},
    {"RamOqp", "XP_ProgressBar", "Frame1", nullptr, ""},
    {"Label7", "QLabel", "Frame1", "Système : ", ""},
    {"Label1", "QLabel", "Frame1", "Version OS : ", ""},
    {"Label11", "QLabel", "Frame1", "Nom Machine :", ""},
    {"Label12", "QLabel", "Frame1", "Adresse IP :", ""},
    {"Label2", "QLabel", "Frame1", "Update Info :", ""},
    {"Label13", "QLabel", "Frame1", "Démarrage de windows", ""},
    {"ReyCommand3", "ButtonPlus", "Frame1", "&Réduire", ""},
    {"ReyCommand1", "ButtonPlus", "Frame1", "&Quitter", ""},

    {"Frame2", "FramePlus", kWin, "Optimisation :", ""},
    {"aiMemCpu1", "aiMemCpu", "Frame2", nullptr, "Moniteur de la mémoire physique et de l'ocupation du processeur"},
    {"FramePlus3", "FramePlus", "Frame2", "Actions :", ""},
    {"Rey3", "QCheckBox", "FramePlus3", "Ram + CPU", ""},
    {"Rey4", "QCheckBox", "FramePlus3", "Mode Turbo", ""},
    {"Reybox3", "QCheckBox", "FramePlus3", "Mode optimisé", ""},
    {"ReyCommand2", "ButtonPlus", "Frame2", "&Optimisez", ""},
    {"Label14", "QLabel", "Frame2", "Progression du Processus", ""},
    {"Bar", "XP_ProgressBar", "Frame2", nullptr, ""},
    {"Image3", "QLabel", "Frame2", "", "Logo de Pelmar Free 2.1"},
    {"Shape1", "Shape", "Frame2", nullptr, ""},

    {"Frame3", "FramePlus", kWin, "Configuration :", ""},
    {"FramePlus7", "FramePlus", "Frame3", "Méthode :", ""},
    {"Option1", "QRadioButton", "FramePlus7", "&Automatique", ""},
    {"Option2", "QRadioButton", "FramePlus7", "&Manuelle", ""},
    {"FramePlus9", "FramePlus", "Frame3", "Mémoire à libérer :", ""},
    {"Label19", "QLabel", "FramePlus9", "La mémoire physique à optimiser :", ""},
    {"Slider1", "QSlider", "FramePlus9", nullptr, ""},
    {"Label17", "QLabel", "FramePlus9", "10 %", ""},
    {"FramePlus6", "FramePlus", "Frame3", "Options :", ""},
    {"Check4", "QCheckBox", "FramePlus6", "Toujours visible", ""},
    {"Check5", "QCheckBox", "FramePlus6", "Lancer au démarrage", ""},
    {"Check6", "QCheckBox", "FramePlus6", "Lancer réduit", ""},
    {"FramePlus5", "FramePlus", "Frame3", "Paramètres", ""},
    {"Check3", "QCheckBox", "FramePlus5", "Nettoyer mes documents",
     "Vide la liste des documents récemment utilisés du bureau. Aucun document n'est touché : seule la liste est vidée."},
    {"Check2", "QCheckBox", "FramePlus5", "Nettoyez la press papier",
     "À chaque optimisation, vide aussi le presse-papier et la sélection."},
    {"Check1", "QCheckBox", "FramePlus5", "Optimisez chaque", ""},
    {"Text3", "QLineEdit", "FramePlus5", nullptr, ""},
    {"Label18", "QLabel", "FramePlus5", " Min", ""},
    {"xpcmdbutton1", "ButtonPlus", "Frame3", "&Appliquer", ""},
    {"lblApplyStatus", "QLabel", "Frame3", "", ""},
    {"lblMinutesError", "QLabel", "Frame3", "", ""},
    {"PelmarCmd1", "ButtonPlus", "Frame3", "&Options Avancées", ""},
    {"FramePlus1", "FramePlus", "Frame3", "Les Langues", ""},
    {"File1", "QListWidget", "FramePlus1", nullptr,
     "You can translate the lang files to others languages and send it to the author."},
    {"Check7", "QCheckBox", "FramePlus1", "Changer", ""},
    {"ButtonPlus1", "ButtonPlus", "FramePlus1", "&OK", ""},

    {"Frame4", "FramePlus", kWin, "RezIreredo :", ""},
    {"Label20", "QLabel", "Frame4", "Windows Booster", ""},
    {"Image7", "QLabel", "Frame4", "", ""},
    {"PelmarCB6", "QCheckBox", "Frame4", "Réduire le temps de fermeture des applications", ""},
    {"PelmarCB7", "QCheckBox", "Frame4", "Réduire le temps de fermeture de Windows", ""},
    {"PelmarCB8", "QCheckBox", "Frame4", "Réduire le temps de fermeture des applications plantées", ""},
    {"PelmarCB9", "QCheckBox", "Frame4", "Réduire le temps de  redémarrage de Windows", ""},
    {"PelmarCB10", "QCheckBox", "Frame4", "&Activez l'ouverture instantanée du Menu Déroulant", ""},
    {"PelmarCmd2", "ButtonPlus", "Frame4", "&Appliquer", ""},
    {"Label23", "QLabel", "Frame4", "Optimisation en cours ..", ""},
    {"PelmarPBar1", "XP_ProgressBar", "Frame4", nullptr, ""},
    {"Shape3", "Shape", "Frame4", nullptr, ""},

    {"Frame5", "FramePlus", kWin, "A propos :", ""},
    {"Label5", "QLabel", "Frame5", kDescription, ""},
    {"Label15", "QLabel", "Frame5", "", "Visiter notre site Officiel"},
    {"Label16", "QLabel", "Frame5", "", "Contacter l'Auteur"},
    {"Image5", "QLabel", "Frame5", "", "Logo de Pelmar Free"},
    {"Shape2", "Shape", "Frame5", nullptr, ""},
};

} // namespace

TEST_F(Form, WindowIsAFixedPelmarFreeWindowOf516By328)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("frmEssaiMemCpu"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelmar Free"));
    EXPECT_EQ(window.size(), QSize(516, 328));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), QSize(516, 328));
    EXPECT_EQ(window.maximumSize(), QSize(516, 328));
}

TEST_F(Form, EveryControlHasItsKindParentCaptionAndToolTip)
{
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(row.name);
        // A failed ASSERT leaves the whole test, so the rows after a missing control are not
        // checked in that run. It has to come before the widget is used.
        ASSERT_NE(widget, nullptr);
        // The meta-object names the most derived class that declares Q_OBJECT, so a plain QLabel
        // in place of a Shape would be caught here.
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(row.parent));
        const std::optional<QString> caption = runtime::caption(widget);
        if (row.caption) {
            // Reading an empty optional below would be undefined, so a control without a caption
            // ends the test here.
            ASSERT_TRUE(caption.has_value());
            EXPECT_EQ(*caption, QString::fromUtf8(row.caption));
        } else {
            EXPECT_FALSE(caption.has_value());
        }
        // A control without a tool tip and one with an empty tool tip both compare equal to "".
        EXPECT_EQ(runtime::toolTipText(widget).value_or(QString()), QString::fromUtf8(row.toolTip));
    }
}

// Comparing whole lists also catches what the row-by-row tests can't: a control on the form that
// has no row, or two controls that have changed places. The language export depends on this order.
TEST_F(Form, DocumentOrderIsTheOrderOfTheControlTables)
{
    QStringList expected;
    for (const ControlRow& row : kControls)
        expected << QString::fromUtf8(row.name);
    QStringList actual;
    for (QObject* object : runtime::controls(&window))
        actual << object->objectName();
    EXPECT_EQ(actual, expected);
}

TEST_F(Form, ControlsStandWhereTheirPlaceIsGivenInTwips)
{
    struct Place {
        const char* name;
        int left, top, width, height; // twips; -1 where no figure is given
    };
    // Places are relative to the control's parent, as x() and y() are: Label7 at 3960 twips stands
    // 264 pixels from the left edge of Frame1, not of the window. At 15 twips to the pixel, Frame1
    // itself comes to 8, 72, 494 and 240 pixels.
    const Place places[] = {
        {"Image4", 0, 0, 7755, 4905},
        {"Label22", 5280, 240, -1, -1},
        {"image2", 120, 675, 300, 300},
        {"Label24", 720, 720, -1, -1},
        {"Label25", 1080, 720, -1, -1},
        {"ButtonPlus6", 1680, 720, -1, 495},
        {"ButtonPlus5", 2880, 720, -1, 495},
        {"ButtonPlus4", 3960, 720, -1, 495},
        {"ButtonPlus3", 5160, 720, -1, 495},
        {"ButtonPlus2", 6360, 720, -1, 495},
        {"Frame1", 120, 1080, 7410, 3600},
        {"Frame2", 120, 1080, 7410, 3600},
        {"Frame3", 120, 1080, 7410, 3600},
        {"Frame4", 120, 1080, 7410, 3600},
        {"Frame5", 120, 1080, 7410, 3600},
        {"Label7", 3960, 480, -1, -1},
        {"Label1", 3960, 720, -1, -1},
        {"Label11", 3960, 960, -1, -1},
        {"Label12", 3960, 1200, -1, -1},
        {"Label2", 3960, 1440, -1, -1},
        {"Label13", -1, 1680, -1, -1},
        {"ReyCommand3", 120, 3120, -1, -1},
        {"ReyCommand1", 5760, 3120, -1, -1},
        {"Label5", -1, -1, 7215, 1215},
    };
    // Skips the figures given as -1; for the others 495 twips, for example, must be 33 pixels. The
    // comparison is exact, with no tolerance.
    const auto check = [](int twips, int pixels) {
        if (twips >= 0) {
            EXPECT_EQ(pixels, runtime::twipsToPixelsRounded(twips));
        }
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QWidget* widget = control(place.name);
        ASSERT_NE(widget, nullptr);
        check(place.left, widget->x());
        check(place.top, widget->y());
        check(place.width, widget->width());
        check(place.height, widget->height());
    }
}

TEST_F(Form, MonitorSpansTheUpperPartOfTheOptimisationPanel)
{
    // Left and right margins together: with the panel 494 pixels wide, the monitor must be at
    // least 474.
    constexpr int kPanelMargins = 20;
    const QRect monitor = ui.aiMemCpu1->geometry();
    EXPECT_GE(monitor.width(), ui.Frame2->width() - kPanelMargins);
    // 1260 twips are 84 pixels.
    EXPECT_GE(monitor.height(), runtime::twipsToPixelsRounded(1260));
    // Direct children only, because y() counts from the parent: the boxes inside FramePlus3 have
    // positions that can't be compared with the monitor's.
    for (QWidget* other : ui.Frame2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != ui.aiMemCpu1) {
            // QRect's bottom() is the last row inside the rectangle, top + height - 1, so a
            // control that starts on the very next row passes: a monitor of 84 rows from 0 ends at
            // 83, and a neighbour at 84 is clear of it.
            EXPECT_LT(monitor.bottom(), other->y()) << other->objectName().toStdString();
        }
    }
}

TEST_F(Form, OnlyTheHomePanelAndTheDesignVisibleControlsShow)
{
    // Controls inside a hidden panel are not listed: Frame2 is here, but its Bar is not, since the
    // set names the controls that are hidden in their own right.
    const QSet<QString> hiddenAtDesign = {
        "Frame2", "Frame3", "Frame4", "Frame5", "Image1", "Label24", "Label25", "Shape4", "Label23", "PelmarPBar1",
        "lblMinutesError",
    };
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        // isVisible() would be false for every control, as the window is never shown. isHidden()
        // tells whether the control itself was hidden, whatever the state of its parents.
        EXPECT_EQ(control(row.name)->isHidden(), hiddenAtDesign.contains(QString::fromUtf8(row.name)));
    }
}

TEST_F(Form, DesignValuesOfTheInputControls)
{
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The comparison gives the expected value: true for PelmarCB7 and false for each other
        // box, including any box added later.
        EXPECT_EQ(box->isChecked(), box == ui.PelmarCB7);
    }
    // Neither method is chosen by the form alone; a choice has to come from the window's behaviour
    // or the user.
    EXPECT_FALSE(ui.Option1->isChecked());
    EXPECT_FALSE(ui.Option2->isChecked());
    // The leading space is part of the text, so code that turns it into a number has to accept it.
    EXPECT_EQ(ui.Text3->text(), QStringLiteral(" 45"));
    EXPECT_EQ(ui.Slider1->orientation(), Qt::Horizontal);
    EXPECT_EQ(ui.Slider1->minimum(), 0);
    EXPECT_EQ(ui.Slider1->maximum(), 100);
    // Agrees with the "10 %" that Label17 shows at design; the form keeps the two apart, so a
    // change to one needs the other.
    EXPECT_EQ(ui.Slider1->value(), 10);
    EXPECT_FALSE(ui.File1->isEnabled());
}

TEST_F(Form, LabelsShowPlainTextAndLinksLookClickable)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // Qt's default, AutoText, would render a caption that looks like markup as rich text.
        // Plain text keeps any caption as it is written.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // The pointing hand is the sign that these labels can be clicked. Label24 and Label25 are
    // hidden at design but must already have it for when they are shown.
    for (QLabel* link : {ui.Label15, ui.Label16, ui.Label24, ui.Label25}) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(Form, AssistiveTechnologyFindsANameForEveryControlThatTakesInput)
{
    struct NameRow {
        const char* name;
        QAccessible::Role role;
        const char* accessibleName;
    };
    // Buttons and boxes lose the & of their shortcut: "&Accueil" is read as "Accueil". Panels keep
    // their title whole, colon included. Slider1, File1 and Text3 have no caption, so they borrow
    // a label: the slider takes its panel's "Mémoire à libérer :" without the colon, and the
    // minutes box takes the caption of Check1.
    const NameRow rows[] = {
        {"ButtonPlus6", QAccessible::Button, "Accueil"},
        {"image2", QAccessible::Button, "L'aide"},
        {"ReyCommand2", QAccessible::Button, "Optimisez"},
        {"Frame3", QAccessible::Grouping, "Configuration :"},
        {"FramePlus2", QAccessible::Grouping, "Mémoire Physique :"},
        {"Slider1", QAccessible::Slider, "Mémoire à libérer"},
        {"File1", QAccessible::List, "Les Langues"},
        {"Text3", QAccessible::EditableText, "Optimisez chaque"},
        {"PelmarCB10", QAccessible::CheckBox, "Activez l'ouverture instantanée du Menu Déroulant"},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Qt keeps ownership of the interface it returns, so nothing is deleted here.
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control(row.name));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.accessibleName));
    }
}

TEST_F(Form, PicturesAreGraphicsNamedByTheirToolTips)
{
    // Qt reports a label as a graphic when it holds a picture, so the artwork has to be in place
    // before the roles are read.
    artwork::decorate(&window);
    for (QLabel* picture : {ui.Image3, ui.Image5, ui.Image1}) {
        SCOPED_TRACE(picture->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Graphic);
        EXPECT_EQ(iface->text(QAccessible::Name), picture->toolTip());
    }
}

TEST_F(Form, EveryControlLiesInsideItsParentAndItsDesignTextFits)
{
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        QWidget* widget = control(row.name);
        // Both rectangles are in the parent's coordinates, so no mapping is needed. Image4 is 7755
        // twips wide, which makes 517 pixels against the window's 516.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry())
                    || widget == ui.Image4) // the background is a pixel wider than the window
            << widget->x() << "," << widget->y() << " " << widget->width() << "x" << widget->height();

        // Set in each branch that goes on to the comparison; controls with no text to measure,
        // such as bars, shapes and empty labels, leave through `continue`.
        QSize needed;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            // A wrapped label can always take the width it has, so 0 is asked for and the height
            // decides. Label5 is 481 by 81 pixels: if wrapped, its text must need no more than 81
            // at that width. A label on one line must fit both ways.
            needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && widget != ui.image2) {
            needed = button->sizeHint(); // image2 shows a picture, not its caption
        } else {
            continue;
        }
        // The hints are measured in the font in use, so a machine with wider fonts can fail here
        // with the form unchanged. A longer design text needs the same check of its control's
        // size.
        EXPECT_LE(needed.width(), widget->width());
        EXPECT_LE(needed.height(), widget->height());
    }
}
