/*
 * Converts between font descriptions and QFont, and measures and draws captions from one cached
 * QStaticText layout. Both measure() and draw() go through layOut(), which rebuilds the layout
 * only when the text or the font differs from the last one, so a caption that is measured and then
 * drawn is laid out once. draw() paints through an image of the surface's pixels, which imageOf()
 * keeps until the buffer's address, size or ratio changes.
 */
#include "QtTextRenderer.h"

#include "progressbar/RasterSurface.h"
#include "runtime/qt/QtColor.h"
#include "runtime/qt/QtPixels.h"

#include <QFontMetrics>
#include <QPainter>

namespace progressbar {

QFont qtFont(const FontDescription& description)
{
    static const bool substituted = (QFont::insertSubstitution(QStringLiteral("Arial"),
                                                               QStringLiteral("Liberation Sans")),
                                     true);
    (void)substituted;
    QFont font;
    font.setFamily(QString::fromStdString(description.face)); // one face, even with commas in its name
    // QFont takes only sizes above zero, and a font set in pixels reports -1 as its point size;
    // such a description keeps the default size.
    if (description.points > 0)
        font.setPointSizeF(description.points);
    font.setWeight(QFont::Weight(description.weight));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeout);
    return font;
}

FontDescription describeFont(const QFont& font)
{
    FontDescription description;
    description.face = font.family().toStdString();
    description.points = font.pointSizeF();
    description.weight = font.weight();
    description.italic = font.italic();
    description.underline = font.underline();
    description.strikeout = font.strikeOut();
    return description;
}

QtTextRenderer::QtTextRenderer() : m_metricsDevice(1, 1, QImage::Format_RGB32)
{
}

void QtTextRenderer::layOut(const FontDescription& font, const std::string& text)
{
    if (m_hasLayout && m_laidOutText == text && m_laidOutFont == font)
        return;
    if (!m_hasLayout || !(m_laidOutFont == font))
        m_font = qtFont(font);
    m_laidOut = QStaticText(QString::fromStdString(text));
    m_laidOut.setTextFormat(Qt::PlainText);
    // Preparing for m_font gives size() its value below. draw() has to set the same font, or Qt
    // would lay the text out again.
    m_laidOut.prepare(QTransform(), m_font);
    // The advance of the laid-out line, rounded as QFontMetrics rounds it.
    m_laidOutExtent = {qRound(m_laidOut.size().width()), QFontMetrics(m_font, &m_metricsDevice).height()};
    m_laidOutText = text;
    m_laidOutFont = font;
    m_hasLayout = true;
}

TextExtent QtTextRenderer::measure(const FontDescription& font, const std::string& text)
{
    layOut(font, text);
    return m_laidOutExtent;
}

QImage& QtTextRenderer::imageOf(RasterSurface& surface)
{
    runtime::PixelBuffer& pixels = surface.pixels();
    // The address alone does not tell buffers apart: a new one may reuse freed memory with another
    // size or ratio.
    if (m_targetPixels != pixels.data() || m_target.width() != pixels.width() || m_target.height() != pixels.height()
        || m_target.devicePixelRatio() != pixels.ratio()) {
        m_target = runtime::paintableImageOf(pixels);
        m_targetPixels = pixels.data();
    }
    return m_target;
}

void QtTextRenderer::draw(RasterSurface& surface, const FontDescription& font, const std::string& text, int x, int y,
                          Color color, const Box& clip)
{
    layOut(font, text);
    // The painter works in logical pixels on the surface's device pixels: the glyphs come
    // out at the device's resolution. The clip is the box's device pixels exactly.
    const qreal ratio = surface.ratio();
    QPainter painter(&imageOf(surface));
    // Whole device pixels become fractional logical ones, hence QRectF: at ratio 1.5, device pixel
    // 2 is logical 1.33, which the painter scales back to 2.
    painter.setClipRect(QRectF(QPointF(surface.toDevice(clip.left), surface.toDevice(clip.top)) / ratio,
                               QPointF(surface.toDevice(clip.right), surface.toDevice(clip.bottom)) / ratio));
    painter.setFont(m_font);
    painter.setPen(runtime::toQColor(color));
    painter.drawStaticText(QPoint(x, y), m_laidOut);
}

} // namespace progressbar
