/*
 * Draws a 1-pixel outline along the widget's edge, leaving the inside unfilled.
 */
#include "Shape.h"

#include "Artwork.h"

#include <QPainter>

namespace {

constexpr qreal kCornerRadius = 6.0;

} // namespace

Shape::Shape(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setRounded(bool rounded)
{
    m_rounded = rounded;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Smoothing is needed for the curved corners only; straight edges are drawn without it.
    painter.setRenderHint(QPainter::Antialiasing, m_rounded);
    painter.setPen(QPen(QColor(artwork::palette::kLine), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, so the pen stays within the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_rounded)
        painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
    else
        painter.drawRect(outline);
}
