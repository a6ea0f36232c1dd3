/*
 * Draws a group box as a translucent card with an accent bar and a bold title. setBodyTop() makes
 * the card begin lower down: bodyRect() derives the part that remains, updateMask() cuts away the
 * strip above it, and paintEvent() starts the card at its top. Bar and title both take their place
 * from titleArea(), so they stay aligned.
 */
#include "FramePlus.h"

#include "Artwork.h"
#include "FramePlusAccessible.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal kCornerRadius = 6.0;
constexpr int kTitleLeft = 8;
constexpr int kTitleTop = 3;
constexpr int kCardAlpha = 235;
constexpr int kAccentWidth = 3;
constexpr int kAccentGap = 4;
constexpr int kHeadingMargin = 2; // below the title, for what of its glyphs reaches lower

} // namespace

FramePlus::FramePlus(QWidget* parent) : QGroupBox(parent)
{
    FramePlusAccessible::install();
}

void FramePlus::setBodyTop(int pixels)
{
    m_bodyTop = std::max(0, pixels);
    updateMask();
    update();
}

QRect FramePlus::bodyRect() const
{
    // The limit keeps the rectangle from turning inside out when the frame is shorter than the
    // body's top: at height 100, a top of 30 leaves 70 and a top of 150 leaves 0.
    return rect().adjusted(0, std::min(m_bodyTop, height()), 0, 0);
}

void FramePlus::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // The mask is built from the current size, so an old one would clip a frame that has grown.
    updateMask();
}

void FramePlus::updateMask()
{
    if (m_bodyTop > 0)
        setMask(QRegion(bodyRect()));
    else
        clearMask();
}

QRect FramePlus::titleArea(int width, int cardTop, int titleHeight)
{
    // At width 200 the title starts at 8 + 3 + 4 = 15 and is 177 wide, ending 8 short of the right
    // edge.
    return {kTitleLeft + kAccentWidth + kAccentGap, cardTop + kTitleTop,
            width - 2 * kTitleLeft - kAccentWidth - kAccentGap, titleHeight};
}

QColor FramePlus::paperColour()
{
    QColor paper(artwork::palette::kPaper);
    paper.setAlpha(kCardAlpha);
    return paper;
}

QColor FramePlus::titleColour(bool enabled)
{
    return QColor(enabled ? artwork::palette::kDeep : artwork::palette::kMuted);
}

void FramePlus::paintCard(QPainter& painter, const QSizeF& size, int cardTop, int titleHeight, bool enabled)
{
    using namespace artwork::palette;
    const QRectF card = QRectF(0, cardTop, size.width(), size.height() - cardTop).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(QColor(kLine), 1.0));
    painter.setBrush(paperColour());
    painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);

    // A short bar in front of the title marks the card's heading.
    const QRect title = titleArea(int(size.width()), cardTop, titleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(enabled ? kSky : kMuted));
    painter.drawRoundedRect(QRectF(kTitleLeft, title.top() + 2, kAccentWidth, title.height() - 4), 1.0, 1.0);
}

// A child's repaint (a label whose text changed) repaints the card under it only: inside
// the card, away from its edges, corners and heading, the card is its paper alone.
void FramePlus::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int cardTop = bodyRect().top();
    const QRect heading(0, cardTop, width(), kTitleTop + metrics.height() + kHeadingMargin);
    const int inset = int(std::ceil(kCornerRadius)) + 1;
    const QRect plainPaper = rect().adjusted(inset, cardTop + inset, -inset, -inset);
    const QRect asked = event->rect();
    // Both tests are needed: the inset is only 7, so an area at y = 10 can lie clear of the edges
    // and still touch the title.
    if (plainPaper.contains(asked) && !heading.intersects(asked)) {
        painter.fillRect(asked, paperColour());
        return;
    }
    paintCard(painter, QSizeF(size()), cardTop, metrics.height(), isEnabled());
    if (!heading.intersects(asked))
        return;

    painter.setFont(bold);
    painter.setPen(titleColour(isEnabled()));
    painter.drawText(titleArea(width(), cardTop, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     title());
}
