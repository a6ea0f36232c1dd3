#include "RasterSurface.h"

#include "HatchPattern.h"
#include "runtime/qt/QtColor.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace progressbar {

using runtime::toQRgb;

RasterSurface::RasterSurface(QImage image, runtime::SystemColors systemColors)
    : DrawTarget(std::move(systemColors)),
      m_image(image.format() == QImage::Format_RGB32 ? std::move(image)
                                                      : image.convertToFormat(QImage::Format_RGB32)),
      m_ratio(m_image.devicePixelRatio()), m_scaled(m_ratio != 1.0), m_width(qRound(m_image.width() / m_ratio)),
      m_height(qRound(m_image.height() / m_ratio))
{
}

Color RasterSurface::pixel(int x, int y) const
{
    return runtime::fromQRgb(m_image.pixel(toDevice(x), toDevice(y)));
}

void RasterSurface::fillDevice(const Box& logical, QRgb value)
{
    const int left = toDevice(logical.left);
    const int right = toDevice(logical.right);
    const int bottom = toDevice(logical.bottom);
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    if (right - left == 1) {
        // One column: every line of a vertical gradient.
        uchar* at = bits + toDevice(logical.top) * stride + left * qsizetype(sizeof(QRgb));
        for (int y = toDevice(logical.top); y < bottom; ++y, at += stride)
            *reinterpret_cast<QRgb*>(at) = value;
        return;
    }
    for (int y = toDevice(logical.top); y < bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(line + left, line + right, value);
    }
}

void RasterSurface::fillRect(const Box& box, Color color)
{
    const Box c = clipped(box);
    if (!c.isEmpty())
        fillDevice(c, toQRgb(color));
}

void RasterSurface::setPixel(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    if (!m_scaled)
        reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = toQRgb(color);
    else
        fillDevice({x, y, x + 1, y + 1}, toQRgb(color));
}

void RasterSurface::fillHatch(const Box& box, const HatchPattern& pattern, Color color)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    const QRgb foreground = toQRgb(color);
    const QRgb background = toQRgb(bkColor());
    const bool opaque = bkMode() == BackgroundMode::Opaque;
    if (m_scaled) {
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x) {
                if (pattern.isSet(x, y))
                    fillDevice({x, y, x + 1, y + 1}, foreground);
                else if (opaque)
                    fillDevice({x, y, x + 1, y + 1}, background);
            }
        return;
    }
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = c.top; y < c.bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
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
    const int tileWidth = source.width();
    const int tileHeight = source.height();
    if (m_scaled) {
        for (int y = c.top; y < c.bottom; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y % tileHeight));
            for (int x = c.left; x < c.right; ++x)
                fillDevice({x, y, x + 1, y + 1}, from[x % tileWidth]);
        }
        return;
    }
    uchar* bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    for (int y = c.top; y < c.bottom; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y % tileHeight));
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = c.left, u = c.left % tileWidth; x < c.right; ++x) {
            line[x] = from[u];
            if (++u == tileWidth)
                u = 0;
        }
    }
}

void RasterSurface::layOut(const QString& text)
{
    if (m_hasLayout && m_laidOutText == text && m_laidOutFont == font())
        return;
    m_laidOut = QStaticText(text);
    m_laidOut.setTextFormat(Qt::PlainText);
    m_laidOut.prepare(QTransform(), font());
    // The advance of the laid-out line, rounded as QFontMetrics rounds it.
    m_laidOutExtent = {qRound(m_laidOut.size().width()), QFontMetrics(font(), &m_image).height()};
    m_laidOutText = text;
    m_laidOutFont = font();
    m_hasLayout = true;
}

QSize RasterSurface::measureText(const QString& text)
{
    layOut(text);
    return m_laidOutExtent;
}

void RasterSurface::paintText(const Box& box, const QString& text)
{
    layOut(text);
    // The painter works in logical pixels on the image's device pixels: the glyphs come out
    // at the device's resolution. The clip is the box's device pixels exactly.
    QPainter painter(&m_image);
    painter.setClipRect(QRectF(QPointF(toDevice(box.left), toDevice(box.top)) / m_ratio,
                               QPointF(toDevice(box.right), toDevice(box.bottom)) / m_ratio));
    painter.setFont(font());
    painter.setPen(runtime::toQColor(textColor()));
    painter.drawStaticText(QPoint(box.left, box.top), m_laidOut);
}

} // namespace progressbar
