/*
 * Gives Qt's accessibility layer an interface for the bar: the factory picks the widget by class
 * name, and the text and value queries read the bar's current position at each call.
 */
#include "XP_ProgressBarAccessible.h"

#include "XP_ProgressBar.h"

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("XP_ProgressBar") && object && object->isWidgetType())
        return new XP_ProgressBarAccessible(static_cast<QWidget*>(object));
    // Null leaves the object to other factories or to Qt's own interfaces.
    return nullptr;
}

} // namespace

XP_ProgressBarAccessible::XP_ProgressBarAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ProgressBar)
{
}

void XP_ProgressBarAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

void* XP_ProgressBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters under multiple inheritance: the caller treats the void pointer as a value
    // interface, whose address differs from that of the QAccessibleWidget base.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString XP_ProgressBarAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(bar()->position()) + QStringLiteral(" %");
    return QAccessibleWidget::text(t);
}

QVariant XP_ProgressBarAccessible::currentValue() const
{
    return bar()->position();
}

XP_ProgressBar* XP_ProgressBarAccessible::bar() const
{
    return static_cast<XP_ProgressBar*>(widget());
}
