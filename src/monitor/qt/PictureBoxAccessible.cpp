/*
 * Describes a PictureBox to Qt's accessibility layer. Role, text and value interface ask the box
 * on each call whether it is a meter, so the description follows a later change of that setting.
 */
#include "PictureBoxAccessible.h"

#include "PictureBox.h"
#include "lang/qt/QtTexts.h"

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Qt tries the class names from the object's own class up through its bases, so a subclass of
    // PictureBox is matched too; nullptr lets the search go on.
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

PictureBoxAccessible::PictureBoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic)
{
}

void PictureBoxAccessible::install()
{
    // A function's static is initialised once, so the factory is registered once however many
    // surfaces call this.
    static const bool installed = (QAccessible::installFactory(factory), true);
    (void)installed;
}

void* PictureBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes, the untyped pointer must point at the value
    // interface's part of the object. A surface that is no meter does not offer the interface.
    if (type == QAccessible::ValueInterface && box()->isMeter())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::Role PictureBoxAccessible::role() const
{
    return box()->isMeter() ? QAccessible::ProgressBar : QAccessible::Graphic;
}

QString PictureBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value && box()->isMeter()) {
        const auto level = box()->level();
        // A level of 42 reads "42 %"; a meter with no level yet gets a translated text instead of
        // a number.
        return level ? QString::number(*level) + QStringLiteral(" %") : lang::qText(lang::Text::MonitorLevelUnknown);
    }
    return QAccessibleWidget::text(t);
}

QVariant PictureBoxAccessible::currentValue() const
{
    const auto level = box()->level();
    // An invalid QVariant stands for no level, which keeps it distinct from a level of 0.
    return level ? QVariant(*level) : QVariant();
}

PictureBox* PictureBoxAccessible::box() const
{
    return static_cast<PictureBox*>(widget());
}
