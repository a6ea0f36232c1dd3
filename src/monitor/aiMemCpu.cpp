/*
 * Draws a white box with a one-pixel grey frame and, whenever its property is written, announces
 * it by name.
 */
#include "aiMemCpu.h"

#include <QPainter>

aiMemCpu::aiMemCpu(QWidget* parent) : QWidget(parent)
{
}

void aiMemCpu::setEnabled_(bool enabled)
{
    m_enabled = enabled;
    // Sent on each write, even when the value stays the same.
    emit propertyChanged(QStringLiteral("Enabled"));
}

void aiMemCpu::RABgraph()
{
}

void aiMemCpu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect with a one-pixel pen reaches one pixel beyond the given width and height, so both
    // shrink by 1 to keep the right and bottom edges visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
