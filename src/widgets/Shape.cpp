/*
 * Paints a one-pixel outline through paintOutline, which paintEvent calls with the widget's size
 * and rounding and which also works on any other painter.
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

void Shape::paintOutline(QPainter& painter, const QSizeF& size, bool rounded)
{
    painter.setRenderHint(QPainter::Antialiasing, rounded);
    painter.setPen(QPen(QColor(artwork::palette::kLine), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so half a pixel of inset keeps the whole line inside: a width of
    // 100 runs from 0.5 to 99.5.
    const QRectF outline = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rounded)
        painter.drawRoundedRect(outline, kCornerRadius, kCornerRadius);
    else
        painter.drawRect(outline);
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintOutline(painter, QSizeF(size()), m_rounded);
}
