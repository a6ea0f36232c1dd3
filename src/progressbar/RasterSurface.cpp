#include "RasterSurface.h"

#include "ColorMath.h"
#include "HatchPattern.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace progressbar {

namespace {

QRgb toQRgb(std::uint32_t color)
{
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

} // namespace

RasterSurface::RasterSurface(QImage image)
    : m_image(image.format() == QImage::Format_RGB32 ? std::move(image)
                                                      : image.convertToFormat(QImage::Format_RGB32))
{
}

std::uint32_t RasterSurface::pixel(int x, int y) const
{
    const QRgb p = m_image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

QRgb* RasterSurface::row(int y)
{
    return reinterpret_cast<QRgb*>(m_image.scanLine(y));
}

void RasterSurface::fillRect(const Box& box, std::uint32_t color)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    const QRgb value = toQRgb(color);
    for (int y = c.top; y < c.bottom; ++y) {
        QRgb* line = row(y);
        std::fill(line + c.left, line + c.right, value);
    }
}

void RasterSurface::setPixel(int x, int y, std::uint32_t color)
{
    if (x >= 0 && y >= 0 && x < width() && y < height())
        row(y)[x] = toQRgb(color);
}

void RasterSurface::fillHatch(const Box& box, const HatchPattern& pattern, std::uint32_t color)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    const QRgb foreground = toQRgb(color);
    const QRgb background = toQRgb(bkColor());
    const bool opaque = bkMode() == BackgroundMode::Opaque;
    for (int y = c.top; y < c.bottom; ++y) {
        QRgb* line = row(y);
        for (int x = c.left; x < c.right; ++x) {
            if (pattern.isSet(x, y))
                line[x] = foreground;
            else if (opaque)
                line[x] = background;
        }
    }
}

void RasterSurface::fillPattern(const Box& box, const QImage& tile)
{
    const Box c = clipped(box);
    if (c.isEmpty() || tile.isNull())
        return;
    const QImage source = tile.convertToFormat(QImage::Format_RGB32);
    for (int y = c.top; y < c.bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y % source.height()));
        QRgb* line = row(y);
        for (int x = c.left; x < c.right; ++x)
            line[x] = from[x % source.width()];
    }
}

QSize RasterSurface::measureText(const QString& text)
{
    const QFontMetrics metrics(font(), &m_image);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void RasterSurface::paintText(const Box& box, const QString& text)
{
    QPainter painter(&m_image);
    painter.setClipRect(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
    painter.setFont(font());
    painter.setPen(QColor(toQRgb(textColor())));
    painter.drawText(QPoint(box.left, box.top + QFontMetrics(font(), &m_image).ascent()), text);
}

} // namespace progressbar
