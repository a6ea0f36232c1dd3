/*
 * Paints a group box as a translucent card that may begin below the widget's top edge. bodyRect()
 * is the one source of that geometry: the mask, the card and the title position come from it. The
 * mask depends on both m_bodyTop and the widget's size, so setBodyTop() and resizeEvent() each
 * rebuild it.
 */
#include "FramePlus.h"

#include "Artwork.h"
#include "FramePlusAccessible.h"

#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr qreal kCornerRadius = 6.0;
constexpr int kTitleLeft = 8;
constexpr int kTitleTop = 3;
constexpr int kCardAlpha = 235;
constexpr int kAccentWidth = 3;
constexpr int kAccentGap = 4;

} // namespace

FramePlus::FramePlus(QWidget* parent) : QGroupBox(parent)
{
    FramePlusAccessible::install();
}

void FramePlus::setBodyTop(int pixels)
{
    // Just the lower bound is applied here; bodyRect() limits the value to the current height, so
    // the stored one still holds after the panel grows.
    m_bodyTop = std::max(0, pixels);
    updateMask();
    update();
}

QRect FramePlus::bodyRect() const
{
    return rect().adjusted(0, std::min(m_bodyTop, height()), 0, 0);
}

void FramePlus::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    updateMask();
}

void FramePlus::updateMask()
{
    if (m_bodyTop > 0)
        setMask(QRegion(bodyRect()));
    else
        clearMask();
}

void FramePlus::paintEvent(QPaintEvent*)
{
    using namespace artwork::palette;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF card = QRectF(bodyRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor paper(kPaper);
    paper.setAlpha(kCardAlpha);
    painter.setPen(QPen(QColor(kLine), 1.0));
    painter.setBrush(paper);
    painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QFontMetrics metrics(bold);
    // The title starts at 8 + 3 + 4 = 15 and leaves 8 free on the right: a panel 200 wide gives it
    // 177, ending at 192.
    const QRect titleArea(kTitleLeft + kAccentWidth + kAccentGap, bodyRect().top() + kTitleTop,
                          width() - 2 * kTitleLeft - kAccentWidth - kAccentGap, metrics.height());

    // A short bar in front of the title marks the card's heading.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(isEnabled() ? kSky : kMuted));
    painter.drawRoundedRect(QRectF(kTitleLeft, titleArea.top() + 2, kAccentWidth, titleArea.height() - 4), 1.0, 1.0);

    painter.setPen(QColor(isEnabled() ? kDeep : kMuted));
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());
}
