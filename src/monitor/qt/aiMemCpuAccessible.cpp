/*
 * Gives the monitor a name and description for assistive technology when the widget has none of
 * its own, through a factory registered with Qt.
 */
#include "aiMemCpuAccessible.h"

#include "lang/qt/QtTexts.h"

#include <QLabel>

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("aiMemCpu") && object && object->isWidgetType())
        return new aiMemCpuAccessible(static_cast<QWidget*>(object));
    // Null tells Qt that this factory does not handle the class, so the search goes on.
    return nullptr;
}

} // namespace

aiMemCpuAccessible::aiMemCpuAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping)
{
}

void aiMemCpuAccessible::install()
{
    // A static local is initialised once, so later calls do not register the factory again.
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

QString aiMemCpuAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return lang::qText(lang::Text::MonitorName);
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
        // The labels are found by the object names aiMemCpu gives them.
        const auto* cpu = widget()->findChild<QLabel*>(QStringLiteral("lblCpuUsage"));
        const auto* mem = widget()->findChild<QLabel*>(QStringLiteral("lblMemUsage"));
        return lang::qText(lang::Text::MonitorValue, {cpu->text(), mem->text()});
    }
    return QAccessibleWidget::text(t);
}
