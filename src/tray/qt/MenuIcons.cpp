/*
 * Draws the menu pictures with vector calls instead of loading images. menuIcon makes one
 * transparent pixmap per size, scales the painter so that 16 units span it, and lets paint choose
 * the routine, so one set of coordinates serves all sizes. Within a routine the order of the
 * shapes matters, because later ones cover earlier ones.
 */
#include "MenuIcons.h"

#include "widgets/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace tray {

namespace {

using namespace artwork::palette;

// Every picture is drawn on a grid of 16 units, scaled to the pixmap's size.
constexpr qreal kGrid = 16.0;
constexpr std::array<int, 3> kSizes{16, 24, 32};

// Round caps and joins keep line ends and corners soft. The width is in grid units: 1.0 becomes
// 1.5 pixels in the 24-pixel picture.
QPen outline(QRgb colour, qreal width = 1.0)
{
    QPen pen{QColor(colour), width};
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void paintRetour(QPainter& p)
{
    p.setPen(outline(kDeep));
    p.setBrush(QColor(kPaper));
    p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlue));
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(QColor(kSky));
    p.drawRect(QRectF(4, 8, 4, 3.5));
    p.setBrush(QColor(kCyan));
    p.drawRect(QRectF(9, 8, 3.5, 1.5));
    p.drawRect(QRectF(9, 10, 3.5, 1.5));
}

void paintStatistics(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kSky));
    // The three bars end at y = 14 (8 + 6, 5 + 9, 2 + 12), where the stroke of the base line
    // begins.
    p.drawRect(QRectF(2, 8, 3, 6));
    p.setBrush(QColor(kBlue));
    p.drawRect(QRectF(6.5, 5, 3, 9));
    p.setBrush(QColor(kCyan));
    p.drawRect(QRectF(11, 2, 3, 12));
    p.setPen(outline(kDeep));
    p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
}

void paintUpdate(QPainter& p)
{
    p.setPen(outline(kDeep));
    p.setBrush(QColor(kBlue));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QPainterPath arrow;
    arrow.moveTo(7, 4);
    arrow.lineTo(9, 4);
    arrow.lineTo(9, 8);
    arrow.lineTo(11, 8);
    arrow.lineTo(8, 11.5);
    arrow.lineTo(5, 8);
    arrow.lineTo(7, 8);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kPaper));
    p.drawPath(arrow);
}

void paintContact(QPainter& p)
{
    p.setPen(outline(kDeep));
    p.setBrush(QColor(kPaper));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1, 1);
    p.setPen(outline(kBlue, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(2.5, 4.5);
    flap.lineTo(8, 9);
    flap.lineTo(13.5, 4.5);
    p.drawPath(flap);
}

void paintWebSite(QPainter& p)
{
    const QRectF globe(1.5, 1.5, 13, 13);
    p.setPen(outline(kDeep));
    p.setBrush(QColor(kSky));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(kPaper, 0.9));
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(8, 2), QPointF(8, 14));
    p.drawLine(QPointF(2, 8), QPointF(14, 8));
    p.drawLine(QPointF(3.2, 5), QPointF(12.8, 5));
    p.drawLine(QPointF(3.2, 11), QPointF(12.8, 11));
    // The rim is stroked a second time, now without a fill, to cover the ends of the pale lines
    // that ran onto it.
    p.setPen(outline(kDeep));
    p.drawEllipse(globe);
}

void paintQuit(QPainter& p)
{
    p.setPen(outline(kDeep));
    p.setBrush(QColor(kDeep));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(outline(kCyan, 1.6));
    p.setBrush(Qt::NoBrush);
    // The arc opens at the top, where the stroke stands.
    constexpr int kSixteenthsPerDegree = 16;
    // Qt counts angles counter-clockwise from three o'clock: the arc starts at 125 degrees and,
    // 290 further, ends at 415, which is 55. The 70 degrees left open are centred on 90, the top.
    p.drawArc(QRectF(4.5, 4.5, 7, 7), 125 * kSixteenthsPerDegree, 290 * kSixteenthsPerDegree);
    p.drawLine(QPointF(8, 3.5), QPointF(8, 8));
}

void paint(MenuIcon which, QPainter& p)
{
    switch (which) {
    case MenuIcon::Retour: paintRetour(p); return;
    case MenuIcon::Statistics: paintStatistics(p); return;
    case MenuIcon::Update: paintUpdate(p); return;
    case MenuIcon::Contact: paintContact(p); return;
    case MenuIcon::WebSite: paintWebSite(p); return;
    case MenuIcon::Quit: paintQuit(p); return;
    }
}

} // namespace

QIcon menuIcon(MenuIcon which)
{
    QIcon icon;
    for (const int size : kSizes) {
        QPixmap pixmap(size, size);
        // A new pixmap's pixels are undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kGrid, size / kGrid);
        paint(which, painter);
        // Ended before the hand-over, so that no painter is active on the pixmap when the icon
        // takes its copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tray
