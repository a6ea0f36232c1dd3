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

QRect FramePlus::titleArea(int width, int cardTop, int titleHeight)
{
    return {kTitleLeft + kAccentWidth + kAccentGap, cardTop + kTitleTop,
            width - 2 * kTitleLeft - kAccentWidth - kAccentGap, titleHeight};
}

QColor FramePlus::titleColour(bool enabled)
{
    return QColor(enabled ? artwork::palette::kDeep : artwork::palette::kMuted);
}

void FramePlus::paintCard(QPainter& painter, const QSizeF& size, int cardTop, int titleHeight, bool enabled)
{
    using namespace artwork::palette;
    const QRectF card = QRectF(0, cardTop, size.width(), size.height() - cardTop).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor paper(kPaper);
    paper.setAlpha(kCardAlpha);
    painter.setPen(QPen(QColor(kLine), 1.0));
    painter.setBrush(paper);
    painter.drawRoundedRect(card, kCornerRadius, kCornerRadius);

    // A short bar in front of the title marks the card's heading.
    const QRect title = titleArea(int(size.width()), cardTop, titleHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(enabled ? kSky : kMuted));
    painter.drawRoundedRect(QRectF(kTitleLeft, title.top() + 2, kAccentWidth, title.height() - 4), 1.0, 1.0);
}

void FramePlus::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int cardTop = bodyRect().top();
    paintCard(painter, QSizeF(size()), cardTop, metrics.height(), isEnabled());

    painter.setFont(bold);
    painter.setPen(titleColour(isEnabled()));
    painter.drawText(titleArea(width(), cardTop, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     title());
}
