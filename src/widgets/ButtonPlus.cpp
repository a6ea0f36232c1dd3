/*
 * Paints a push button by hand from the widget state that Qt keeps: enabled, down, under the
 * mouse, focused. paintEvent() chooses by the icon alone: without one it draws the face and then
 * the caption, with one just the icon, and the focus ring goes on top of either. No state is
 * stored here, so a change of look needs no more than a repaint.
 */
#include "ButtonPlus.h"

#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kCornerRadius = 5.0;
constexpr qreal kFocusInset = 2.5;     // inside the face of a captioned button
constexpr qreal kIconFocusInset = 0.5; // round the picture of a picture button
constexpr int kPressedShift = 1;
constexpr int kHintPaddingX = 24;
constexpr int kHintPaddingY = 10;
constexpr int kHoverLighter = 112;  // percent
constexpr int kPressedDarker = 115; // percent
constexpr int kGlossAlpha = 70;
constexpr int kFocusAlpha = 190;

// The corner radius, capped at a third of the shorter side so that small faces keep some straight
// edge: a face of 89 x 23 gets 5, one 11 high gets about 3.7.
qreal radiusFor(const QRectF& r)
{
    return std::min(kCornerRadius, std::min(r.width(), r.height()) / 3.0);
}

} // namespace

ButtonPlus::ButtonPlus(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QSize ButtonPlus::sizeHint() const
{
    if (!icon().isNull())
        return iconSize() + QSize(kHintPaddingY, kHintPaddingY);
    // Measured in bold because paintCaption() draws in bold; the plain font could give too narrow
    // a hint. TextShowMnemonic keeps the "&" marker out of the width.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QSize caption = metrics.size(Qt::TextShowMnemonic, text());
    return {caption.width() + kHintPaddingX, caption.height() + kHintPaddingY};
}

void ButtonPlus::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (icon().isNull()) {
        paintFace(painter);
        paintCaption(painter);
    } else {
        paintIcon(painter);
    }
    if (hasFocus())
        paintFocus(painter);
}

void ButtonPlus::enterEvent(QEnterEvent* event)
{
    // The hover look is read from underMouse() while painting, so entering must ask for a repaint;
    // leaveEvent() does the same.
    update();
    QAbstractButton::enterEvent(event);
}

void ButtonPlus::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

void ButtonPlus::paintFace(QPainter& painter) const
{
    using namespace artwork::palette;
    // Half a pixel in on each side, the 1-pixel border runs along pixel centres and stays sharp
    // and inside the widget.
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = radiusFor(face);

    QColor top(kSky);
    QColor bottom(kBlue);
    QColor border(kDeep);
    // Disabled wins over pressed, and pressed over hover. Pressed turns the gradient round, dark
    // at the top, so the face looks sunk.
    if (!isEnabled()) {
        top = QColor(0xD5, 0xDC, 0xE3);
        bottom = QColor(kMuted);
        border = QColor(0x9A, 0xA5, 0xB1);
    } else if (isDown()) {
        top = QColor(kBlue).darker(kPressedDarker);
        bottom = QColor(kSky);
    } else if (underMouse()) {
        top = top.lighter(kHoverLighter);
        bottom = bottom.lighter(kHoverLighter);
    }

    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    painter.setPen(QPen(border, 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(face, radius, radius);

    // A thin light line under the top edge gives the face its relief.
    if (isEnabled() && !isDown()) {
        painter.setPen(QPen(QColor(255, 255, 255, kGlossAlpha), 1.0));
        painter.drawLine(QPointF(face.left() + radius, face.top() + 1.0),
                         QPointF(face.right() - radius, face.top() + 1.0));
    }
}

void ButtonPlus::paintCaption(QPainter& painter) const
{
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(isEnabled() ? QColor(Qt::white) : QColor(0xF4, 0xF6, 0xF8));
    QRect area = rect();
    if (isDown())
        area.translate(kPressedShift, kPressedShift);
    painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void ButtonPlus::paintIcon(QPainter& painter) const
{
    const QIcon::Mode mode = !isEnabled() ? QIcon::Disabled : underMouse() ? QIcon::Active : QIcon::Normal;
    QRect area = rect();
    if (isDown())
        area.translate(kPressedShift, kPressedShift);
    icon().paint(&painter, area, Qt::AlignCenter, mode);
}

void ButtonPlus::paintFocus(QPainter& painter) const
{
    const bool picture = !icon().isNull();
    const qreal inset = picture ? kIconFocusInset : kFocusInset;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // One less than the radius for the ring's size, to follow the face from inside; the floor of 0
    // covers a widget so small that the inset ring has a negative size.
    const qreal radius = std::max(0.0, radiusFor(ring) - 1.0);
    const QColor colour = picture ? QColor(artwork::palette::kCyan) : QColor(255, 255, 255, kFocusAlpha);
    painter.setPen(QPen(colour, 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}
