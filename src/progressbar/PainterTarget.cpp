/*
 * Carries out a target's drawing operations on a borrowed QPainter. Solid fills clip the box first
 * and draw nothing when it is empty, and a single pixel is a 1 x 1 fill. Hatches and pictures both
 * become a tile image that one helper repeats over the clipped box.
 */
#include "PainterTarget.h"

#include "ColorMath.h"
#include "HatchPattern.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace progressbar {

namespace {

constexpr int kHatchSize = 8;

QColor toQColor(std::uint32_t color)
{
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

QRect toQRect(const Box& box)
{
    // Box edges on the right and bottom are exclusive, while QRect takes sizes: left 2 and right 5
    // give a width of 3, columns 2 to 4.
    return QRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

} // namespace

PainterTarget::PainterTarget(QPainter& painter, int width, int height)
    : m_painter(painter), m_width(width), m_height(height)
{
}

void PainterTarget::fillRect(const Box& box, std::uint32_t color)
{
    const Box c = clipped(box);
    if (!c.isEmpty())
        m_painter.fillRect(toQRect(c), toQColor(color));
}

void PainterTarget::setPixel(int x, int y, std::uint32_t color)
{
    fillRect({x, y, x + 1, y + 1}, color);
}

void PainterTarget::fillHatch(const Box& box, const HatchPattern& pattern, std::uint32_t color)
{
    // The tile needs an alpha channel, because clear bits get alpha 0 in transparent mode and must
    // let the surface show through.
    QImage tile(kHatchSize, kHatchSize, QImage::Format_ARGB32);
    const QRgb background = bkMode() == BackgroundMode::Opaque ? toQColor(bkColor()).rgb() : qRgba(0, 0, 0, 0);
    for (int y = 0; y < kHatchSize; ++y)
        for (int x = 0; x < kHatchSize; ++x)
            tile.setPixel(x, y, pattern.isSet(x, y) ? toQColor(color).rgb() : background);
    fillWithBrush(box, tile);
}

void PainterTarget::fillPattern(const Box& box, const QImage& tile)
{
    if (!tile.isNull())
        fillWithBrush(box, tile.convertToFormat(QImage::Format_RGB32));
}

void PainterTarget::fillWithBrush(const Box& box, const QImage& tile)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    m_painter.save();
    // Anchoring the tile at the surface origin, not at the box, lets neighbouring boxes continue
    // one pattern.
    m_painter.setBrushOrigin(0, 0);
    m_painter.fillRect(toQRect(c), QBrush(tile));
    m_painter.restore();
}

QSize PainterTarget::measureText(const QString& text)
{
    const QFontMetrics metrics(font(), m_painter.device());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void PainterTarget::paintText(const Box& box, const QString& text)
{
    m_painter.save();
    m_painter.setClipRect(toQRect(box));
    m_painter.setFont(font());
    m_painter.setPen(toQColor(textColor()));
    // drawText takes a baseline, so the ascent is added to put the top of the line at box.top.
    m_painter.drawText(QPoint(box.left, box.top + QFontMetrics(font(), m_painter.device()).ascent()), text);
    m_painter.restore();
}

} // namespace progressbar
