/*
 * Gives named access to a window's Qt objects by testing each one's type at run time, so callers
 * need not know its class. Captions and tool tips go to the matching Qt setter, while index and
 * tag are kept as properties on the object itself. Listing walks the object tree recursively and
 * hands menus to a second walk that follows their actions. Lookup by name searches that list, so
 * it finds only what the listing admits.
 */
#include "ControlAccess.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMetaObject>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace runtime {

namespace {

constexpr const char* kCaption = "Caption";
constexpr const char* kIndex = "Index";
constexpr const char* kTag = "Tag";

// A user control (a reusable control of ours) marks itself with this class info; its own
// children are its insides, not controls of the window that holds it.
bool isUserControl(const QObject* object)
{
    const QMetaObject* meta = object->metaObject();
    return meta->indexOfClassInfo("PelmarUserControl") >= 0;
}

// Looks at the class's declared properties only; a "Caption" added to one object at run time does
// not count.
bool declaresCaption(const QObject* object)
{
    return object->metaObject()->indexOfProperty(kCaption) >= 0;
}

bool isControl(const QObject* object)
{
    // Qt gives its own helper children no name or one starting with "qt_", such as a scroll area's
    // viewport.
    if (object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_")))
        return false;
    if (qobject_cast<const QLayout*>(object))
        return false;
    return object->isWidgetType() || qobject_cast<const QAction*>(object) || qobject_cast<const QTimer*>(object);
}

bool belongsToMenu(const QAction* action)
{
    for (const QObject* owner : action->associatedObjects())
        if (qobject_cast<const QMenu*>(owner))
            return true;
    return false;
}

void collect(QObject* parent, QList<QObject*>& out);

// A menu, then its items in menu order, each submenu with its own items where it stands.
void collectMenu(QMenu* menu, QList<QObject*>& out)
{
    if (out.contains(menu))
        return;
    if (isControl(menu))
        out.append(menu);
    for (QAction* action : menu->actions()) {
        // A submenu is listed as its QMenu, so the action that opens it is not listed as well.
        if (QMenu* sub = action->menu())
            collectMenu(sub, out);
        else if (isControl(action) && !out.contains(action))
            out.append(action);
    }
}

void collect(QObject* parent, QList<QObject*>& out)
{
    for (QObject* child : parent->children()) {
        // Must come before the window test below: a QMenu is a popup and counts as a window, so it
        // would be skipped there.
        if (auto* menu = qobject_cast<QMenu*>(child)) {
            collectMenu(menu, out);
            continue;
        }
        if (auto* action = qobject_cast<QAction*>(child); action && belongsToMenu(action))
            continue; // listed with its menu
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->isWindow())
            continue; // a window the form owns (a dialog, a tool window) has controls of its own
        if (isControl(child) && !out.contains(child))
            out.append(child);
        // Also descends into children that were not listed, so controls inside an unnamed
        // container are still found.
        if (!isUserControl(child))
            collect(child, out);
    }
}

} // namespace

QString controlName(const QObject* control)
{
    return control->objectName();
}

std::optional<QString> caption(const QObject* control)
{
    // Tested first, so a declared Caption wins over the text of the Qt class the control derives
    // from.
    if (declaresCaption(control))
        return control->property(kCaption).toString();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* menu = qobject_cast<const QMenu*>(control))
        return menu->title();
    if (auto* action = qobject_cast<const QAction*>(control))
        return action->isSeparator() ? QStringLiteral("-") : action->text();
    return std::nullopt;
}

bool setCaption(QObject* control, const QString& text)
{
    // False here can also mean that the property is read-only or cannot take a string.
    if (declaresCaption(control))
        return control->setProperty(kCaption, text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
        return true;
    }
    if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(control)) {
        // "-" turns the action into a separator and leaves its stored text alone; any other text
        // clears the separator state first, then becomes the text.
        action->setSeparator(text == QLatin1String("-"));
        if (!action->isSeparator())
            action->setText(text);
        return true;
    }
    return false;
}

std::optional<QString> toolTipText(const QObject* control)
{
    if (auto* widget = qobject_cast<const QWidget*>(control))
        return widget->toolTip();
    return std::nullopt;
}

bool setToolTipText(QObject* control, const QString& text)
{
    auto* widget = qobject_cast<QWidget*>(control);
    if (!widget)
        return false;
    widget->setToolTip(text);
    return true;
}

QString plainToolTip(const QString& text)
{
    // "<b>Low</b>" comes back escaped, so the tags show as characters; "Low" comes back unchanged.
    // setToolTipText does not convert, so that is up to the caller.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}

std::optional<int> controlIndex(const QObject* control)
{
    const QVariant index = control->property(kIndex);
    // A property never set reads as invalid, which keeps "no index" apart from index 0.
    if (!index.isValid())
        return std::nullopt;
    return index.toInt();
}

void setControlIndex(QObject* control, int index)
{
    control->setProperty(kIndex, index);
}

void joinControlArray(QObject* control, const QString& arrayName, int index)
{
    // Elements then share one name: findControl returns the first in window order, whatever its
    // index, and controlIndex tells them apart.
    control->setObjectName(arrayName);
    setControlIndex(control, index);
}

QString tag(const QObject* control)
{
    return control->property(kTag).toString();
}

void setTag(QObject* control, const QString& text)
{
    control->setProperty(kTag, text);
}

QList<QObject*> controls(QObject* window)
{
    QList<QObject*> out;
    collect(window, out);
    return out;
}

QObject* findControl(QObject* window, const QString& name)
{
    // The list is rebuilt on each call, so controls added or renamed since are seen; the window
    // itself is not in it.
    for (QObject* control : controls(window))
        if (control->objectName() == name)
            return control;
    return nullptr;
}

} // namespace runtime
