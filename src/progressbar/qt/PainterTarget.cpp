/*
 * Implements the drawing target on a borrowed QPainter, converting its boxes, colours, pixel
 * buffers and UTF-8 strings to Qt's types on the way. Fills are clipped to the target's size
 * before they reach the painter. Hatches and pictures share one tiling helper, and text is
 * measured and painted with the same font conversion and device.
 */
#include "PainterTarget.h"

#include "QtTextRenderer.h"
#include "progressbar/HatchPattern.h"
#include "runtime/qt/QtColor.h"
#include "runtime/qt/QtPixels.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace progressbar {

namespace {

constexpr int kHatchSize = 8;

QRect toQRect(const Box& box)
{
    // Turns exclusive right and bottom edges into sizes: top 1 and bottom 4 give a height of 3,
    // rows 1 to 3.
    return QRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

} // namespace

PainterTarget::PainterTarget(QPainter& painter, int width, int height, runtime::SystemColors systemColors)
    : DrawTarget(std::move(systemColors)), m_painter(painter), m_width(width), m_height(height)
{
}

void PainterTarget::fillRect(const Box& box, Color color)
{
    const Box c = clipped(box);
    if (!c.isEmpty())
        m_painter.fillRect(toQRect(c), runtime::toQColor(color));
}

void PainterTarget::setPixel(int x, int y, Color color)
{
    fillRect({x, y, x + 1, y + 1}, color);
}

void PainterTarget::fillHatch(const Box& box, const HatchPattern& pattern, Color color)
{
    QImage tile(kHatchSize, kHatchSize, QImage::Format_ARGB32);
    // In transparent mode clear bits get alpha 0, so whatever was drawn before stays visible
    // between the hatch lines; this is why the tile is ARGB32.
    const QRgb background = bkMode() == BackgroundMode::Opaque ? runtime::toQRgb(bkColor()) : qRgba(0, 0, 0, 0);
    for (int y = 0; y < kHatchSize; ++y)
        for (int x = 0; x < kHatchSize; ++x)
            tile.setPixel(x, y, pattern.isSet(x, y) ? runtime::toQRgb(color) : background);
    fillWithBrush(box, tile);
}

void PainterTarget::fillPattern(const Box& box, const runtime::PixelBuffer& tile)
{
    // A null picture draws nothing and leaves the box as it was.
    if (!tile.isNull())
        fillWithBrush(box, runtime::imageOf(tile));
}

void PainterTarget::fillWithBrush(const Box& box, const QImage& tile)
{
    const Box c = clipped(box);
    if (c.isEmpty())
        return;
    m_painter.save();
    // The tile starts at the surface origin wherever the box lies, so separately filled boxes line
    // up. The surrounding save and restore give the painter its former origin back.
    m_painter.setBrushOrigin(0, 0);
    m_painter.fillRect(toQRect(c), QBrush(tile));
    m_painter.restore();
}

TextExtent PainterTarget::measureText(const std::string& text)
{
    // Metrics are taken for the painter's device, because its resolution decides how large a point
    // size comes out.
    const QFontMetrics metrics(qtFont(font()), m_painter.device());
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

void PainterTarget::paintText(const Box& box, const std::string& text)
{
    const QFont qfont = qtFont(font());
    m_painter.save();
    // Text running past the box is cut off; the restore below removes this clip again, together
    // with the font and pen.
    m_painter.setClipRect(toQRect(box));
    m_painter.setFont(qfont);
    m_painter.setPen(runtime::toQColor(textColor()));
    // The given point is the baseline's start, so adding the ascent keeps the line's top at
    // box.top.
    m_painter.drawText(QPoint(box.left, box.top + QFontMetrics(qfont, m_painter.device()).ascent()),
                       QString::fromStdString(text));
    m_painter.restore();
}

} // namespace progressbar
