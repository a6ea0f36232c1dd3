/*
 * Paints a group box as an etched rectangle with its caption breaking the top line. The setters
 * keep the raw colour value and put the resolved colour in the widget's palette, and paintEvent
 * reads its colours back from that palette.
 */
#include "TitledFrame.h"

#include "PaletteColor.h"

#include <QPainter>

namespace {

constexpr int kCaptionIndent = 6; // pixels from the frame's left edge to its caption
constexpr int kCaptionPadding = 1;

} // namespace

TitledFrame::TitledFrame(runtime::SystemColors colors, QWidget* parent) : QGroupBox(parent), m_colors(std::move(colors))
{
    setAutoFillBackground(true);
}

void TitledFrame::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    setPaletteColor(*this, QPalette::Window, runtime::Color(color), m_colors);
}

void TitledFrame::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    setPaletteColor(*this, QPalette::WindowText, runtime::Color(color), m_colors);
}

void TitledFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // The top line runs through the middle of the caption, so a font 14 pixels high puts it at y
    // 7.
    const int lineY = metrics.height() / 2;

    // An etched edge: a shadow line with a light line inside it.
    const QRect edge(0, lineY, width() - 1, height() - lineY - 1);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(edge.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(edge.adjusted(1, 1, 0, 0));

    if (title().isEmpty())
        return;
    const QRect caption(kCaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding, metrics.height());
    // The caption's background covers the etched lines behind it, so this comes after the edge and
    // before the text.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}
