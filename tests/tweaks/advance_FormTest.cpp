// The advanced window as designed: frame, controls, texts, places, design states and the
// language keys its controls export under.

#include "runtime/qt/ControlAccess.h"
#include "runtime/Twips.h"
#include "tweaks/qt/advance.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QStringList>
#include <QStyle>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks the window as built, without showing it or running any action. One table holds the
// expected controls in order, and a single loop compares each row with the control at the same
// position, converting twips to pixels on the way. The other tests look at the frame, the bounds
// of the box array, whether the texts fit, and the names given to assistive technology. A control
// added, removed or moved in the window needs the same change in the table.
struct ControlRow {
    const char* name;
    int index; // -1: not an element of a control array
    const char* className;
    const char* parent;
    const char* caption;
    int left, top, width, height; // twips, relative to the parent
    // Compared for check boxes only; the frame and the buttons carry false as a filler.
    bool checked;
};

// Every control, in the window's control order.
const ControlRow kControls[] = {
    {"FramePlus10", -1, "FramePlus", "advance", " Optimisation avancée :", 120, 120, 4815, 3600, false},
    {"PelmarCB1", 0, "QCheckBox", "FramePlus10", "&Déchargez les DLL de la mémoire", 240, 720, 4095, 255, false},
    {"PelmarCB1", 1, "QCheckBox", "FramePlus10", "&Nettoyez le fichier SWAP en quittant windows", 240, 1080, 4215, 255,
     true},
    {"PelmarCB1", 2, "QCheckBox", "FramePlus10", "&Optimisez la cache L2", 240, 1440, 4215, 255, false},
    {"PelmarCB1", 3, "QCheckBox", "FramePlus10", "&Optimisez la mémoire du noyau de Windows", 240, 1800, 4335, 255,
     false},
    {"PelmarCB1", 4, "QCheckBox", "FramePlus10", "&Optimisez la mémoire utilisée par Windows", 240, 2160, 4215, 255,
     false},
    {"PelmarCB1", 5, "QCheckBox", "FramePlus10", "&Activez l'accés rapide au  mémoire ", 240, 2520, 3975, 255, false},
    {"PelmarCmd1", -1, "ButtonPlus", "advance", "&Appliquer", 120, 3120, 1575, 375, false},
    {"ReyCommand1", -1, "ButtonPlus", "advance", "&Fermer", 2760, 3120, 1695, 375, false},
};

class AdvanceForm : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from an untouched window.
    advance window;
};

} // namespace

TEST_F(AdvanceForm, IsAFixedToolWindowOf4980By3765TwipsCaptionedPelmarFree27)
{
    EXPECT_EQ(window.objectName(), QStringLiteral("advance"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" Pelmar Free 2.7"));
    // At 15 twips to the pixel, 4980 / 15 = 332 and 3765 / 15 = 251. The literal size below pins
    // the conversion too, so an error in it cannot cancel itself out.
    const QSize client(runtime::twipsToPixelsRounded(4980), runtime::twipsToPixelsRounded(3765));
    EXPECT_EQ(client, QSize(332, 251));
    EXPECT_EQ(window.size(), client);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), client);
    EXPECT_EQ(window.maximumSize(), client);
    EXPECT_EQ(window.windowType(), Qt::Tool);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

TEST_F(AdvanceForm, EveryControlHasItsKindParentTextPlaceAndDesignState)
{
    QList<QObject*> controls = runtime::controls(&window);
    // Must stop the test on a mismatch, because the loop indexes the list by table row and would
    // run past a shorter one.
    ASSERT_EQ(controls.size(), static_cast<qsizetype>(std::size(kControls)));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        SCOPED_TRACE(testing::Message() << row.name << "(" << row.index << ")");
        auto* widget = qobject_cast<QWidget*>(controls[static_cast<qsizetype>(i)]);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName(), QString::fromUtf8(row.name));
        // The table's -1 stands for an empty index, which differs from index 0, the first element
        // of an array.
        EXPECT_EQ(runtime::controlIndex(widget), row.index < 0 ? std::nullopt : std::optional<int>(row.index));
        EXPECT_STREQ(widget->metaObject()->className(), row.className);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(row.parent));
        EXPECT_EQ(runtime::caption(widget), std::optional<QString>(QString::fromUtf8(row.caption)));
        EXPECT_EQ(runtime::toolTipText(widget), std::optional<QString>(QString()));
        // Geometry is relative to the parent, as the table is. PelmarCB1(0) at 240, 720, 4095, 255
        // twips becomes 16, 48, 273, 17 pixels.
        EXPECT_EQ(widget->geometry(),
                  QRect(runtime::twipsToPixelsRounded(row.left), runtime::twipsToPixelsRounded(row.top),
                        runtime::twipsToPixelsRounded(row.width), runtime::twipsToPixelsRounded(row.height)));
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            EXPECT_EQ(box->checkState(), row.checked ? Qt::Checked : Qt::Unchecked);
            // The accessor must return this very object, so its index order cannot drift from the
            // control order.
            EXPECT_EQ(window.PelmarCB1(row.index), box);
        }
        // isHidden() rather than isVisible(): the window is never shown here, so no child would
        // count as visible.
        EXPECT_FALSE(widget->isHidden());
    }
}

TEST_F(AdvanceForm, BoxArrayHasExactlyTheIndexesZeroToFive)
{
    // The nearest indexes outside the range on each side; both must give null instead of another
    // box.
    for (int index : {-1, 6}) {
        EXPECT_EQ(window.PelmarCB1(index), nullptr) << index;
    }
    for (int index = 0; index < advance::kOptionCount; ++index) {
        ASSERT_NE(window.PelmarCB1(index), nullptr);
        EXPECT_EQ(runtime::controlIndex(window.PelmarCB1(index)), index);
    }
    // A search by bare name, without an index, lands on element 0 of the array.
    EXPECT_EQ(runtime::findControl(&window, QStringLiteral("PelmarCB1")), window.PelmarCB1(0));
}

TEST_F(AdvanceForm, EveryControlLiesInsideItsParentAndItsDesignTextFits)
{
    for (QObject* control : runtime::controls(&window)) {
        // The cast is unchecked and relies on each control being a widget, which the table test
        // verifies with qobject_cast.
        auto* widget = static_cast<QWidget*>(control);
        SCOPED_TRACE(widget->objectName().toStdString() + std::to_string(runtime::controlIndex(widget).value_or(-1)));
        // Both rectangles are in the parent's coordinates, so no mapping is needed. The frame ends
        // at 8 + 321 = 329 of 332 pixels across and 8 + 240 = 248 of 251 down.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            // The boxes keep their designed 17-pixel height: the text and the indicator fit
            // in it, the style's focus margin around them does not.
            EXPECT_LE(box->sizeHint().width(), box->width());
            EXPECT_LE(box->fontMetrics().height(), box->height());
            EXPECT_LE(box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box), box->height());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Buttons must hold their full size hint in both directions, unlike the boxes, whose
            // hint is compared in width only.
            EXPECT_LE(button->sizeHint().width(), button->width());
            EXPECT_LE(button->sizeHint().height(), button->height());
        }
    }
}

TEST_F(AdvanceForm, AssistiveTechnologyFindsEveryControlByItsText)
{
    struct NameRow {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    // One row for the frame, one for a box and one for each button. The names lack the '&' of the
    // captions, which marks the access key and is not to be read out.
    const NameRow rows[] = {
        {window.findChild<QWidget*>(QStringLiteral("FramePlus10")), QAccessible::Grouping, "Optimisation avancée :"},
        {window.PelmarCB1(1), QAccessible::CheckBox, "Nettoyez le fichier SWAP en quittant windows"},
        {window.findChild<QWidget*>(QStringLiteral("PelmarCmd1")), QAccessible::Button, "Appliquer"},
        {window.findChild<QWidget*>(QStringLiteral("ReyCommand1")), QAccessible::Button, "Fermer"},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.name);
        // findChild() gives null for a missing name, so the row is checked before the interface is
        // asked for.
        ASSERT_NE(row.widget, nullptr);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row.widget);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), row.role);
        // Trimmed because a caption may begin with a blank, as the frame's does.
        EXPECT_EQ(iface->text(QAccessible::Name).trimmed(), QString::fromUtf8(row.name));
    }
}
