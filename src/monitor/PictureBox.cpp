/*
 * Draws into an off-screen image as large as the widget and copies it to the screen on repaint, so
 * the picture survives being covered or hidden. Line and Box map user units to pixels by the last
 * Scale, then call update(), which merely schedules the repaint.
 */
#include "PictureBox.h"

#include "ColorValue.h"
#include "PictureBoxAccessible.h"

#include "runtime/Rounding.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

namespace {

// Pixel coordinates far outside the surface are cut off by the painter; keep them in a
// range it handles.
constexpr double kFarOutside = 1 << 20;

// Clamping comes before the conversion because a double beyond the range of int has no defined
// result. Halves go to the even pixel: 2.5 becomes 2.
int toPixelCoordinate(double value)
{
    return int(runtime::roundHalfEven(std::clamp(value, -kFarOutside, kFarOutside)));
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    PictureBoxAccessible::install();
    // Tells Qt not to erase the background first; paintEvent must therefore cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(size(), QImage::Format_RGB32);
    m_image.fill(colorValue::toQColor(m_backColor));
}

void PictureBox::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    // A new background erases what was drawn.
    Cls();
}

void PictureBox::Scale(double width, double height)
{
    m_scaleWidth = width;
    m_scaleHeight = height;
}

void PictureBox::Cls()
{
    fitImage();
    m_image.fill(colorValue::toQColor(m_backColor));
    update();
}

QPoint PictureBox::toPixel(double x, double y) const
{
    // Scaling by width - 1 puts the far edge on the last pixel: with 101 pixels and a scale of
    // 100, x = 100 gives pixel 100.
    const double px = x * (m_image.width() - 1) / m_scaleWidth;
    const double py = y * (m_image.height() - 1) / m_scaleHeight;
    return {toPixelCoordinate(px), toPixelCoordinate(py)};
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fitImage();
    // A widget without area has a null image, on which a painter cannot work.
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    // Width 0 is Qt's cosmetic pen, one pixel wide.
    painter.setPen(QPen(colorValue::toQColor(color), 0));
    painter.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    update();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fitImage();
    if (m_image.isNull())
        return;
    const QPoint a = toPixel(x1, y1);
    const QPoint b = toPixel(x2, y2);
    // The corners may come in any order. QRect includes both, so equal corners still fill one
    // pixel.
    const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                    QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    QPainter painter(&m_image);
    painter.fillRect(box, colorValue::toQColor(color));
    update();
}

const QImage& PictureBox::image()
{
    fitImage();
    return m_image;
}

void PictureBox::setLevel(std::optional<std::int32_t> level)
{
    if (level == m_level)
        return;
    m_level = level;
    // Losing the level is stored but not announced, as the event needs a value.
    if (m_isMeter && level) {
        QAccessibleValueChangeEvent event(this, *level);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::paintEvent(QPaintEvent*)
{
    fitImage();
    QPainter painter(this);
    painter.drawImage(rect(), m_image);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitImage();
}

void PictureBox::fitImage()
{
    // A hidden surface gets its resize event only when shown; it is drawn on before that.
    if (m_image.size() == size())
        return;
    // The picture keeps what was drawn, at the top-left; new room shows the background.
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(colorValue::toQColor(m_backColor));
    QPainter painter(&resized);
    painter.drawImage(0, 0, m_image);
    // The painter must release the image before it is assigned.
    painter.end();
    m_image = resized;
}
