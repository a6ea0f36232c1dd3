/*
 * Builds a small form with nested widgets, a control array, a timer, a user control and menus,
 * then checks how the control access functions list, find, caption and tag its objects. Each test
 * makes its own form, so a caption or tag changed in one does not reach another. The expected
 * lists depend on the order in which the form creates its children and fills its menus.
 */
#include "runtime/qt/ControlAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

using namespace runtime;

namespace {

// A user control: its inner label is not a control of the window.
class UserControl : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "UserControl")
public:
    // The label is a real Qt child of this widget, so a plain search of children would find it;
    // the tests expect it to stay hidden.
    explicit UserControl(QWidget* parent) : QWidget(parent)
    {
        (new QLabel(QStringLiteral("inside"), this))->setObjectName(QStringLiteral("inner"));
    }
};

// Passes the remaining arguments to the constructor, the parent among them. That parent owns the
// new object, which is why nothing here deletes it.
template <typename T, typename... A>
T* named(const char* name, A&&... args)
{
    T* object = new T(std::forward<A>(args)...);
    object->setObjectName(QLatin1String(name));
    return object;
}

struct Window {
    // Has to stay first: the initialisers below use it as a parent, and they run in the order of
    // declaration. That order also becomes the order in which the tests expect the controls.
    QWidget form;
    QGroupBox* frame = named<QGroupBox>("Frame1", QStringLiteral("Information :"), &form);
    QLabel* label = named<QLabel>("Label8", QStringLiteral("Mémoire Totale :"), frame);
    QCheckBox* box0 = named<QCheckBox>("PelmarCB1_0", QStringLiteral("&Un"), &form);
    QCheckBox* box1 = named<QCheckBox>("PelmarCB1_1", QStringLiteral("&Deux"), &form);
    QLineEdit* text = named<QLineEdit>("Text3", QStringLiteral(" 45"), &form);
    // Not a widget, yet it is expected in the list of controls.
    QTimer* timer = named<QTimer>("Timer1", &form);
    UserControl* user = named<UserControl>("RamLibre", &form);
    QMenu* menu = named<QMenu>("menu", QStringLiteral("Free Ram"), &form);
    QAction* retour = named<QAction>("retour", QStringLiteral("&Pelmar Free"), &form);
    QMenu* sub = named<QMenu>("mmm", QStringLiteral("&Statistiques"), menu);
    QAction* rl = named<QAction>("RL", QStringLiteral("Ram Libre"), &form);
    QAction* quit = named<QAction>("quit", QStringLiteral("Quiter"), &form);

    Window()
    {
        label->setToolTip(QStringLiteral("astuce"));
        // Joining an array also renames the object: PelmarCB1_0 is listed afterwards as PelmarCB1
        // with index 0.
        joinControlArray(box0, QStringLiteral("PelmarCB1"), 0);
        joinControlArray(box1, QStringLiteral("PelmarCB1"), 1);
        // The actions are children of the form, so their place in the list comes from these calls.
        // RL follows mmm because it is added to that submenu, and quit comes after both.
        menu->addAction(retour);
        menu->addMenu(sub);
        sub->addAction(rl);
        menu->addAction(quit);
    }
};

QStringList namesOf(const QList<QObject*>& list)
{
    QStringList names;
    // Appends the index of an array member, as in "PelmarCB1(1)", since members of an array share
    // one name.
    for (QObject* o : list)
        names << o->objectName() + (controlIndex(o) ? QStringLiteral("(%1)").arg(*controlIndex(o)) : QString());
    return names;
}

} // namespace

TEST(ControlAccess, ListsControlsInWindowOrderWithMenusInMenuOrder)
{
    Window w;
    EXPECT_EQ(namesOf(controls(&w.form)),
              (QStringList{"Frame1", "Label8", "PelmarCB1(0)", "PelmarCB1(1)", "Text3", "Timer1", "RamLibre",
                           "menu", "retour", "mmm", "RL", "quit"}));
}

TEST(ControlAccess, AWindowTheFormOwnsIsNotPartOfIt)
{
    Window w;
    // A dialog or tool window parented to the form has controls of its own, which may bear
    // the same names.
    auto* dialog = named<QWidget>("PropertySheet", &w.form, Qt::Dialog);
    named<QGroupBox>("Frame1", QStringLiteral("Choix"), dialog);
    EXPECT_EQ(namesOf(controls(&w.form)),
              (QStringList{"Frame1", "Label8", "PelmarCB1(0)", "PelmarCB1(1)", "Text3", "Timer1", "RamLibre",
                           "menu", "retour", "mmm", "RL", "quit"}));
    // Asked directly, the dialog lists its own Frame1, the one that the form's list leaves out.
    EXPECT_EQ(namesOf(controls(dialog)), QStringList{"Frame1"});
}

TEST(ControlAccess, CaptionsAndToolTipsByKind)
{
    Window w;
    EXPECT_EQ(caption(w.frame), QStringLiteral("Information :"));
    EXPECT_EQ(caption(w.label), QStringLiteral("Mémoire Totale :"));
    EXPECT_EQ(caption(w.sub), QStringLiteral("&Statistiques"));
    EXPECT_EQ(caption(w.retour), QStringLiteral("&Pelmar Free"));
    // A line edit has text but no caption, so the answer is an empty optional and not " 45".
    EXPECT_FALSE(caption(w.text).has_value());
    EXPECT_FALSE(caption(w.timer).has_value());
    // Returns false, and does not throw, for an object that cannot carry a caption.
    EXPECT_FALSE(setCaption(w.timer, QStringLiteral("x")));
    EXPECT_EQ(toolTipText(w.label), QStringLiteral("astuce"));
    EXPECT_FALSE(toolTipText(w.retour).has_value()); // menu items have no tool tip
    EXPECT_FALSE(toolTipText(w.timer).has_value());

    EXPECT_TRUE(setCaption(w.box1, QStringLiteral("&Two")));
    EXPECT_EQ(w.box1->text(), QStringLiteral("&Two"));
    EXPECT_TRUE(setCaption(w.rl, QStringLiteral("Free RAM")));
    EXPECT_EQ(w.rl->text(), QStringLiteral("Free RAM"));
}

TEST(ControlAccess, IndexAndTag)
{
    Window w;
    EXPECT_FALSE(controlIndex(w.label).has_value());
    EXPECT_EQ(controlIndex(w.box1), 1);
    // An array's shared name finds its first element.
    EXPECT_EQ(findControl(&w.form, QStringLiteral("PelmarCB1")), w.box0);
    EXPECT_EQ(findControl(&w.form, QStringLiteral("inner")), nullptr);
    EXPECT_TRUE(tag(w.timer).isEmpty());
    setTag(w.timer, QStringLiteral("512"));
    EXPECT_EQ(tag(w.timer), QStringLiteral("512"));
}

int main(int argc, char** argv)
{
    // Widgets need a QApplication before the first one is built, so this program has its own main.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ControlAccessTest.moc"
