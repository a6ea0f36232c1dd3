/*
 * Paints a push button entirely by hand, either as a gradient face with a bold caption or, once it
 * has an icon, as the picture alone. paintEvent() asks look() for the state at that moment and
 * passes it to the static painters, which hold no state and so can draw the same face or picture
 * without a button. Enter and leave events only schedule a repaint. The focus ring goes on last,
 * over whichever form was drawn.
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

qreal radiusFor(const QRectF& r)
{
    // Limits the rounding to a third of the shorter side, so small buttons keep straight edges: a
    // face 11 high gets 3.67 instead of 5.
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
    // Measured in bold and with the mnemonic flag because paintCaption() draws that way; a plain
    // measure would come out too narrow or count the "&".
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
        paintFace(painter, QSizeF(size()), look());
        paintCaption(painter);
    } else {
        // The hover state is passed apart from the look, since a pressed button reports Pressed
        // and not Hover, yet its picture should stay lit.
        paintPicture(painter, rect(), icon(), look(), underMouse());
    }
    if (hasFocus())
        paintFocus(painter);
}

void ButtonPlus::enterEvent(QEnterEvent* event)
{
    // look() reads the pointer's position only while painting, so without this the hover face
    // would not appear until some other repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void ButtonPlus::leaveEvent(QEvent* event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

ButtonPlus::Look ButtonPlus::look() const
{
    // The order sets the priority: disabled wins over pressed, and pressed over hover.
    if (!isEnabled())
        return Look::Disabled;
    if (isDown())
        return Look::Pressed;
    return underMouse() ? Look::Hover : Look::Normal;
}

void ButtonPlus::paintFace(QPainter& painter, const QSizeF& size, Look look)
{
    using namespace artwork::palette;
    // Half a unit in on each side, so that the border, 1 wide, falls on whole pixels and is not
    // clipped at the widget's edge.
    const QRectF face = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = radiusFor(face);

    QColor top(kSky);
    QColor bottom(kBlue);
    QColor border(kDeep);
    if (look == Look::Disabled) {
        top = QColor(0xD5, 0xDC, 0xE3);
        bottom = QColor(kMuted);
        border = QColor(0x9A, 0xA5, 0xB1);
    } else if (look == Look::Pressed) {
        // The gradient is turned over, dark above and light below, which makes the face look
        // pushed in.
        top = QColor(kBlue).darker(kPressedDarker);
        bottom = QColor(kSky);
    } else if (look == Look::Hover) {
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
    if (look == Look::Normal || look == Look::Hover) {
        painter.setPen(QPen(QColor(255, 255, 255, kGlossAlpha), 1.0));
        // Starts and ends one radius in, clear of the rounded corners, and lies just under the
        // border.
        painter.drawLine(QPointF(face.left() + radius, face.top() + 1.0),
                         QPointF(face.right() - radius, face.top() + 1.0));
    }
}

QColor ButtonPlus::captionColour(bool enabled)
{
    return enabled ? QColor(Qt::white) : QColor(0xF4, 0xF6, 0xF8);
}

void ButtonPlus::paintCaption(QPainter& painter) const
{
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(captionColour(isEnabled()));
    QRect area = rect();
    if (isDown())
        area.translate(kPressedShift, kPressedShift);
    painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void ButtonPlus::paintPicture(QPainter& painter, const QRect& area, const QIcon& icon, Look look, bool lit)
{
    // Disabled takes precedence over `lit`, so a disabled picture does not light up under the
    // mouse.
    const QIcon::Mode mode = look == Look::Disabled ? QIcon::Disabled : lit ? QIcon::Active : QIcon::Normal;
    QRect shifted = area;
    if (look == Look::Pressed)
        shifted.translate(kPressedShift, kPressedShift);
    icon.paint(&painter, shifted, Qt::AlignCenter, mode);
}

QColor ButtonPlus::focusColour(bool picture)
{
    return picture ? QColor(artwork::palette::kCyan) : QColor(255, 255, 255, kFocusAlpha);
}

void ButtonPlus::paintFocus(QPainter& painter) const
{
    const bool picture = !icon().isNull();
    const qreal inset = picture ? kIconFocusInset : kFocusInset;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // One less than the usual radius, as the ring lies further in; the floor of 0 covers rings
    // less than 3 units across, where the difference would be negative.
    const qreal radius = std::max(0.0, radiusFor(ring) - 1.0);
    painter.setPen(QPen(focusColour(picture), 1.0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, radius, radius);
}
