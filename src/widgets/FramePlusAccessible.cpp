/*
 * Qt asks factory() for an interface by class name, and the object it returns answers name queries
 * from the panel's title.
 */
#include "FramePlusAccessible.h"

#include "FramePlus.h"
#include "Mnemonic.h"

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FramePlus") && object && object->isWidgetType())
        return new FramePlusAccessible(static_cast<QWidget*>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

FramePlusAccessible::FramePlusAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping)
{
}

void FramePlusAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

QString FramePlusAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        // A name set explicitly on the widget goes before the title.
        if (!frame()->accessibleName().isEmpty())
            return frame()->accessibleName();
        return withoutMnemonic(frame()->title());
    }
    return QAccessibleWidget::text(t);
}

FramePlus* FramePlusAccessible::frame() const
{
    // The cast relies on factory() creating this object for a FramePlus only.
    return static_cast<FramePlus*>(widget());
}
