#include "PictureBox.h"

#include "PictureBoxAccessible.h"
#include "runtime/qt/QtColor.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Corners far outside the surface are cut off; keep them in a range whole numbers hold.
constexpr double kFarOutside = 1 << 20;

// Halves to the even neighbour, as every conversion to a whole number: nearbyint in the
// default rounding mode, which a graph of 99 segments a second calls often.
int toPixelCoordinate(double value)
{
    return int(std::nearbyint(std::clamp(value, -kFarOutside, kFarOutside)));
}

// Cuts the segment to the rectangle [0, right] x [0, bottom] (Liang-Barsky); false when
// nothing of it lies inside.
bool clip(QPointF& a, QPointF& b, double right, double bottom)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x(), right - a.x(), a.y(), bottom - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

} // namespace

PictureBox::PictureBox(runtime::SystemColors colors, QWidget* parent) : QWidget(parent), m_colors(std::move(colors))
{
    PictureBoxAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(deviceSize(), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatioF());
    m_image.fill(rgbOf(m_backColor));
}

void PictureBox::setBackColor(std::uint32_t color)
{
    m_backColor = color;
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
    m_image.fill(rgbOf(m_backColor));
    scheduleRepaint();
}

QRgb PictureBox::rgbOf(std::uint32_t color) const
{
    return runtime::toQRgb(runtime::Color(color).resolved(m_colors));
}

QPointF PictureBox::toPixel(double x, double y) const
{
    return {x * (m_image.width() - 1) / m_scaleWidth, y * (m_image.height() - 1) / m_scaleHeight};
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fitImage();
    if (m_image.isNull())
        return;
    QPointF a = toPixel(x1, y1);
    QPointF b = toPixel(x2, y2);
    if (!clip(a, b, m_image.width() - 1, m_image.height() - 1))
        return;
    // Drawn straight into the picture (Bresenham, both end points included): a graph is
    // 99 short segments a second, too many for a painter each. On a high-density screen
    // each point is a square of the ratio's device pixels, so the line keeps its weight.
    const QRgb rgb = rgbOf(color);
    int x = toPixelCoordinate(a.x());
    int y = toPixelCoordinate(a.y());
    const int xEnd = toPixelCoordinate(b.x());
    const int yEnd = toPixelCoordinate(b.y());
    const int dx = std::abs(xEnd - x);
    const int dy = -std::abs(yEnd - y);
    const int stepX = x < xEnd ? 1 : -1;
    const int stepY = y < yEnd ? 1 : -1;
    int error = dx + dy;
    auto* const pixels = reinterpret_cast<QRgb*>(m_image.bits());
    const qsizetype stride = m_image.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int pen = std::max(1, qRound(m_image.devicePixelRatio()));
    for (;;) {
        if (pen == 1) {
            pixels[y * stride + x] = rgb;
        } else {
            // The square lies inside the picture, so lines on its edges keep their weight.
            const int left = std::clamp(x - (pen - 1) / 2, 0, std::max(0, m_image.width() - pen));
            const int top = std::clamp(y - (pen - 1) / 2, 0, std::max(0, m_image.height() - pen));
            for (int row = top; row < std::min(top + pen, m_image.height()); ++row)
                std::fill(pixels + row * stride + left, pixels + row * stride + std::min(left + pen, m_image.width()), rgb);
        }
        if (x == xEnd && y == yEnd)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    scheduleRepaint();
}

void PictureBox::Box(double x1, double y1, double x2, double y2, std::uint32_t color)
{
    fitImage();
    if (m_image.isNull())
        return;
    const QPointF a = toPixel(x1, y1);
    const QPointF b = toPixel(x2, y2);
    const int left = toPixelCoordinate(std::min(a.x(), b.x()));
    const int right = toPixelCoordinate(std::max(a.x(), b.x()));
    const int top = toPixelCoordinate(std::min(a.y(), b.y()));
    const int bottom = toPixelCoordinate(std::max(a.y(), b.y()));
    const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)) & m_image.rect();
    const QRgb rgb = rgbOf(color);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(row + box.left(), row + box.right() + 1, rgb);
    }
    scheduleRepaint();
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
    if (m_isMeter && level) {
        QAccessibleValueChangeEvent event(this, *level);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::scheduleRepaint()
{
    // One repaint request per batch of drawing: asking for each of a graph's segments
    // costs more than drawing them.
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    m_repaintPending = false;
    fitImage();
    QPainter painter(this);
    painter.drawImage(rect(), m_image);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    fitImage();
}

QSize PictureBox::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return {qRound(width() * ratio), qRound(height() * ratio)};
}

void PictureBox::fitImage()
{
    // A hidden surface gets its resize event only when shown; it is drawn on before that.
    // The picture has the screen's device pixels.
    const qreal ratio = devicePixelRatioF();
    if (m_image.size() == deviceSize() && m_image.devicePixelRatio() == ratio)
        return;
    // The picture keeps what was drawn, at the top-left; new room shows the background.
    QImage resized(deviceSize(), QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(rgbOf(m_backColor));
    QPainter painter(&resized);
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = resized;
}
