#include "FramePlusAccessible.h"

#include "FramePlus.h"

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FramePlus") && object && object->isWidgetType())
        return new FramePlusAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The title as read aloud: the mnemonic marker removed, a doubled "&&" read as one "&".
QString withoutMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 >= text.size())
                break;
            ++i;
        }
        out.append(text.at(i));
    }
    return out;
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
        if (!frame()->accessibleName().isEmpty())
            return frame()->accessibleName();
        return withoutMnemonic(frame()->title());
    }
    return QAccessibleWidget::text(t);
}

FramePlus* FramePlusAccessible::frame() const
{
    return static_cast<FramePlus*>(widget());
}
