/*
 * Resolves a colour value to a concrete colour and sets it in one role of the widget's palette,
 * leaving the other roles as they were.
 */
#include "PaletteColor.h"

#include "runtime/qt/QtColor.h"

#include <QWidget>

void setPaletteColor(QWidget& widget, QPalette::ColorRole role, runtime::Color color,
                     const runtime::SystemColors& colors)
{
    QPalette p = widget.palette();
    p.setColor(role, runtime::toQColor(color.resolved(colors)));
    widget.setPalette(p);
}
