/*
 * Paints the window's pictures with QPainter and hands them to its controls. decorate() serves a
 * whole window: it finds controls by object name, and pictureOf() maps each name to a paint
 * routine, which render() runs on a transparent image in logical units. The chip and the
 * two-colour wordmark are shared, so a change to drawChip() or drawWordmark() shows in several
 * pictures. The icon has whole-pixel designs at 16 and 32 and the vector chip at other sizes. An
 * event filter owned by the window then drops the label pictures on hide and redraws them on show.
 */
#include "Artwork.h"

#include <QAbstractButton>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace artwork {

namespace {

using namespace palette;

constexpr const char* kFontFamily = "Liberation Sans";
constexpr const char* kFirstWord = "Pelmar";
constexpr const char* kSecondWord = " Free";

// Where the background puts the window's title: the header strip above the navigation row.
constexpr QRectF kHeaderChip(14.0, 8.0, 28.0, 28.0);
// The start of the text's baseline, not a corner: 8 units right of the chip, whose right edge is
// at 14 + 28 = 42.
constexpr QPointF kHeaderTitle(50.0, 30.0);
constexpr int kHeaderTitlePixels = 22;
constexpr qreal kHeaderRuleY = 41.5;

constexpr int kTraceCount = 34;
constexpr int kTraceAlpha = 46;
constexpr int kGlowAlpha = 70;
constexpr std::uint32_t kTraceSeed = 0x50F7u;

constexpr int kIconSmall = 16;
constexpr int kIconLarge = 32;

using Painter = std::function<void(QPainter&, const QSizeF&)>;

QColor withAlpha(QRgb rgb, int alpha)
{
    QColor colour(rgb);
    colour.setAlpha(alpha);
    return colour;
}

// A picture of `logical` size drawn into `device` pixels at the device resolution `dpr`, so
// HiDPI stays crisp.
QImage render(const QSize& device, qreal dpr, const QSizeF& logical, const Painter& paint)
{
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    // The painter takes its scale from the image when it begins, so the ratio must be set first.
    // At a ratio of 2, a logical 100 x 50 fills 200 x 100 pixels.
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, logical);
    return image;
}

QFont titleFont(int pixels)
{
    QFont font(QString::fromLatin1(kFontFamily));
    // QFont refuses a pixel size of zero or less, and a size derived from a tiny control can come
    // out as 0.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(true);
    return font;
}

// "Pelmar Free" in two colours, its baseline starting at `origin`.
void drawWordmark(QPainter& painter, const QPointF& origin, int pixels, const QColor& first, const QColor& second)
{
    const QFont font = titleFont(pixels);
    painter.setFont(font);
    const QString a = QString::fromLatin1(kFirstWord);
    const QString b = QString::fromLatin1(kSecondWord);
    painter.setPen(first);
    painter.drawText(origin, a);
    painter.setPen(second);
    // The second word carries its own leading space, so starting it at the advance of the first
    // gives a normal word gap.
    painter.drawText(origin + QPointF(QFontMetricsF(font).horizontalAdvance(a), 0.0), b);
}

qreal wordmarkWidth(int pixels)
{
    return QFontMetricsF(titleFont(pixels)).horizontalAdvance(QString::fromLatin1(kFirstWord) + QString::fromLatin1(kSecondWord));
}

// The largest type size, at most `pixels`, whose wordmark fits in `width`.
int fittingPixels(int pixels, qreal width)
{
    // Stops at 6 even if the wordmark is still too wide, so in a very narrow control it can
    // overflow. A starting size of 6 or less comes back unchanged.
    while (pixels > 6 && wordmarkWidth(pixels) > width)
        --pixels;
    return pixels;
}

// The chip motif: a dark body with pins on its four sides and three rising load bars.
void drawChip(QPainter& painter, const QRectF& outer)
{
    // All proportions follow from the width, and the callers pass squares. For the header chip, 28
    // wide, a pin is 4 long and 2.25 wide, the body 20 and the pitch 5.
    const qreal pin = outer.width() / 7.0;       // pin length
    const QRectF body = outer.adjusted(pin, pin, -pin, -pin);
    const int pins = 4;
    const qreal pitch = body.width() / pins;
    const qreal pinWidth = pitch * 0.45;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kSilver));
    for (int i = 0; i < pins; ++i) {
        const qreal along = body.left() + pitch * (i + 0.5) - pinWidth / 2.0;
        const qreal down = body.top() + pitch * (i + 0.5) - pinWidth / 2.0;
        // Each pin reaches 1 unit into the body, which is painted afterwards and hides the
        // overlap; without it, antialiasing could leave a seam between the two.
        painter.drawRoundedRect(QRectF(along, outer.top(), pinWidth, pin + 1.0), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(along, body.bottom() - 1.0, pinWidth, pin + 1.0), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(outer.left(), down, pin + 1.0, pinWidth), 0.8, 0.8);
        painter.drawRoundedRect(QRectF(body.right() - 1.0, down, pin + 1.0, pinWidth), 0.8, 0.8);
    }

    QLinearGradient face(body.topLeft(), body.bottomRight());
    face.setColorAt(0.0, QColor(kDeep));
    face.setColorAt(1.0, QColor(kNight));
    const qreal radius = body.width() / 10.0;
    painter.setPen(QPen(QColor(kSky), std::max(1.0, body.width() / 28.0)));
    painter.setBrush(face);
    painter.drawRoundedRect(body, radius, radius);

    const QRectF inner = body.adjusted(body.width() * 0.2, body.height() * 0.2, -body.width() * 0.2, -body.height() * 0.2);
    // Three bars of a quarter each leave a quarter for the two gaps. In a body 20 wide, inner is
    // 12, a bar 3 and a gap 1.5, with heights of 4, 8 and 12.
    const qreal barWidth = inner.width() / 4.0;
    const qreal gap = (inner.width() - 3.0 * barWidth) / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kGreen));
    for (int i = 0; i < 3; ++i) {
        const qreal h = inner.height() * (i + 1) / 3.0;
        painter.drawRoundedRect(QRectF(inner.left() + i * (barWidth + gap), inner.bottom() - h, barWidth, h), 0.8, 0.8);
    }
}

void drawTraces(QPainter& painter, const QSizeF& size)
{
    // A small linear congruential generator: the same traces on every run.
    auto next = [state = kTraceSeed](int below) mutable {
        // Relies on unsigned wrap at 32 bits. The low byte is discarded because low bits repeat
        // quickly: bit 0 merely alternates, and with six calls per trace, a side chosen from it
        // would be the same for every trace.
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(below));
    };
    const QColor trace = withAlpha(kCyan, kTraceAlpha);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < kTraceCount; ++i) {
        // Each trace takes six numbers in this order, so adding or moving a call changes the whole
        // pattern. The floor of 1 keeps the modulus above zero in a picture 8 units high or less;
        // at height 100, y runs from 4 to 95.
        const qreal y = 4.0 + next(std::max(1, int(size.height()) - 8));
        const bool fromLeft = next(2) == 0;
        const qreal run = 30.0 + next(120);
        const qreal bend = 8.0 + next(18);
        const qreal rise = (next(2) == 0 ? -1.0 : 1.0) * bend;
        const qreal tail = 10.0 + next(60);
        const qreal dir = fromLeft ? 1.0 : -1.0;
        const qreal x0 = fromLeft ? 0.0 : size.width();

        QPainterPath path(QPointF(x0, y));
        path.lineTo(x0 + dir * run, y);
        // The same bend on both axes makes a 45 degree slant. From the left edge with run 40, bend
        // 10 and tail 20, the corners are at x = 40 and 50 and the end ring at 70.
        path.lineTo(x0 + dir * (run + bend), y + rise);
        const QPointF end(x0 + dir * (run + bend + tail), y + rise);
        path.lineTo(end);
        painter.setPen(QPen(trace, 1.2));
        painter.drawPath(path);
        painter.drawEllipse(end, 2.2, 2.2);
    }
}

void paintBackground(QPainter& painter, const QSizeF& size)
{
    QLinearGradient sky(QPointF(0, 0), QPointF(size.width() * 0.4, size.height()));
    sky.setColorAt(0.0, QColor(kNight));
    sky.setColorAt(1.0, QColor(kDeep));
    painter.fillRect(QRectF(QPointF(0, 0), size), sky);

    QRadialGradient glow(kHeaderChip.center(), size.width() * 0.45);
    glow.setColorAt(0.0, withAlpha(kSky, kGlowAlpha));
    glow.setColorAt(1.0, withAlpha(kSky, 0));
    painter.fillRect(QRectF(QPointF(0, 0), size), glow);

    // Drawn before the chip and the title, so that traces crossing the header pass beneath them.
    drawTraces(painter, size);

    drawChip(painter, kHeaderChip);
    drawWordmark(painter, kHeaderTitle, kHeaderTitlePixels, Qt::white, QColor(kCyan));

    QLinearGradient rule(QPointF(0, 0), QPointF(size.width(), 0));
    rule.setColorAt(0.0, withAlpha(kCyan, 0));
    rule.setColorAt(0.3, withAlpha(kCyan, 150));
    rule.setColorAt(1.0, withAlpha(kCyan, 0));
    painter.setPen(QPen(QBrush(rule), 1.0));
    painter.drawLine(QPointF(0, kHeaderRuleY), QPointF(size.width(), kHeaderRuleY));
}

void paintHelp(QPainter& painter, const QSizeF& size, bool lit)
{
    const QRectF disc = QRectF(QPointF(0, 0), size).adjusted(1.0, 1.0, -1.0, -1.0);
    QLinearGradient face(disc.topLeft(), disc.bottomLeft());
    face.setColorAt(0.0, lit ? QColor(kSky).lighter(125) : QColor(kSky));
    face.setColorAt(1.0, lit ? QColor(kBlue).lighter(125) : QColor(kBlue));
    painter.setPen(QPen(QColor(kCyan), 1.0));
    painter.setBrush(face);
    painter.drawEllipse(disc);

    QFont font = titleFont(int(std::round(size.height() * 0.7)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(disc, Qt::AlignCenter, QStringLiteral("?"));
}

// The memory module of the "Optimisation :" panel, under the wordmark.
void paintModuleLogo(QPainter& painter, const QSizeF& size)
{
    const qreal markHeight = size.height() * 0.3;
    const qreal chipSide = markHeight * 0.95;
    // The 12 is the gap of 6 between chip and text plus 6 of margin. At 150 x 100 the chip is 28.5
    // and the type starts at 22 pixels, shrinking until the wordmark is at most 109.5 wide.
    const int pixels = fittingPixels(int(markHeight * 0.75), size.width() - chipSide - 12.0);
    const qreal markWidth = chipSide + 6.0 + wordmarkWidth(pixels);
    const qreal left = (size.width() - markWidth) / 2.0;
    drawChip(painter, QRectF(left, 2.0, chipSide, chipSide));
    // The baseline lies 0.36 of the type size below the chip's middle, about half the height of a
    // capital, which centres the letters on the chip.
    drawWordmark(painter, QPointF(left + chipSide + 6.0, 2.0 + chipSide * 0.5 + pixels * 0.36), pixels,
                 QColor(kDeep), QColor(kSky));

    const QRectF board(size.width() * 0.07, markHeight + 8.0, size.width() * 0.86, size.height() - markHeight - 12.0);
    QLinearGradient pcb(board.topLeft(), board.bottomLeft());
    pcb.setColorAt(0.0, QColor(kBlue));
    pcb.setColorAt(1.0, QColor(kDeep));
    painter.setPen(QPen(QColor(kNight), 1.0));
    painter.setBrush(pcb);
    painter.drawRoundedRect(board, 3.0, 3.0);

    // Gold contacts along the lower edge, with the key notch a little left of the middle.
    const qreal contactHeight = board.height() * 0.2;
    const qreal pitch = 4.0;
    const qreal notch = board.left() + board.width() * 0.42;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kGold));
    for (qreal x = board.left() + 4.0; x + 2.0 < board.right() - 3.0; x += pitch) {
        // Contacts less than one pitch from the notch are left out, since the notch is wider than
        // a contact and would cut into them.
        if (std::abs(x - notch) < pitch)
            continue;
        painter.drawRect(QRectF(x, board.bottom() - contactHeight - 1.0, 2.0, contactHeight));
    }
    painter.setBrush(QColor(kPaper));
    // Paper colour over the board makes the notch look cut out. It runs half a unit past the lower
    // edge to cover the board's border there too.
    painter.drawRect(QRectF(notch - 2.5, board.bottom() - contactHeight - 1.0, 5.0, contactHeight + 1.5));

    const int chips = 6;
    const qreal chipGap = board.width() * 0.03;
    // Six chips and seven gaps fill the width: on a board 100 wide a gap is 3 and a chip (100 -
    // 21) / 6, about 13.2.
    const qreal chipWidth = (board.width() - (chips + 1) * chipGap) / chips;
    const QRectF row(board.left() + chipGap, board.top() + board.height() * 0.14, board.width(),
                     board.height() * 0.5);
    for (int i = 0; i < chips; ++i) {
        const QRectF chip(row.left() + i * (chipWidth + chipGap), row.top(), chipWidth, row.height());
        painter.setBrush(QColor(kNight));
        painter.setPen(QPen(withAlpha(kSky, 120), 0.8));
        painter.drawRoundedRect(chip, 1.5, 1.5);
        painter.setPen(QPen(withAlpha(kCyan, 150), 1.0));
        painter.drawLine(QPointF(chip.left() + 3.0, chip.top() + 4.0), QPointF(chip.right() - 3.0, chip.top() + 4.0));
    }
}

// The chip logo of the "A propos :" panel, with the wordmark under it.
void paintAboutLogo(QPainter& painter, const QSizeF& size)
{
    const int pixels = fittingPixels(int(size.height() * 0.17), size.width() - 8.0);
    // The wordmark's strip comes off the height first, and the chip gets the largest square left,
    // less 3 on each side. At 100 x 100 with 17-pixel type the strip is 27.2, the chip 66.8 and
    // the baseline at 92.35.
    const qreal side = std::min(size.width(), size.height() - pixels * 1.6) - 6.0;
    drawChip(painter, QRectF((size.width() - side) / 2.0, 3.0, side, side));
    const qreal width = wordmarkWidth(pixels);
    drawWordmark(painter, QPointF((size.width() - width) / 2.0, size.height() - pixels * 0.45), pixels,
                 QColor(kDeep), QColor(kSky));
}

// The "Boost" panel's title picture: a lightning bolt on a round badge.
void paintBooster(QPainter& painter, const QSizeF& size)
{
    const QRectF disc = QRectF(QPointF(0, 0), size).adjusted(1.0, 1.0, -1.0, -1.0);
    QLinearGradient face(disc.topLeft(), disc.bottomLeft());
    face.setColorAt(0.0, QColor(kSky));
    face.setColorAt(1.0, QColor(kDeep));
    painter.setPen(QPen(QColor(kDeep), 1.0));
    painter.setBrush(face);
    painter.drawEllipse(disc);

    const qreal w = disc.width();
    const qreal h = disc.height();
    const QPointF o = disc.topLeft();
    // Corners as fractions of the disc, in order round the outline; drawPolygon joins them in
    // sequence, so reordering them would make the edges cross.
    const QPointF bolt[] = {
        o + QPointF(w * 0.56, h * 0.12), o + QPointF(w * 0.28, h * 0.56), o + QPointF(w * 0.48, h * 0.56),
        o + QPointF(w * 0.40, h * 0.88), o + QPointF(w * 0.72, h * 0.42), o + QPointF(w * 0.52, h * 0.42),
    };
    painter.setPen(QPen(QColor(kNight), 0.8));
    painter.setBrush(QColor(kGold));
    painter.drawPolygon(bolt, int(std::size(bolt)));
}

// The icon, pixel by pixel: the chip motif at 16 or 32 pixels, every edge on the grid.
QImage pixelIcon(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const bool large = side == kIconLarge;

    // Any side but 32 gets the 16-pixel numbers. At 32 the body spans 6 to 26, with pins from 2 to
    // 6 and 26 to 30; at 16 it spans 2 to 14, and the pins reach the image's edges.
    const int bodyStart = large ? 6 : 2;
    const int bodySide = large ? 20 : 12;
    const int pinLength = large ? 4 : 2;
    const int pinWidth = 2;
    const int pinPitch = large ? 4 : 3;
    const int pins = 4 - (large ? 0 : 1);
    // Centres the pins on the body: at 32, four pins from 9 to 23 leave 3 at either end; at 16,
    // three from 4 to 12 leave 2. Change it together with the pitch and count.
    const int firstPin = large ? 9 : 4;

    for (int i = 0; i < pins; ++i) {
        const int at = firstPin + i * pinPitch;
        painter.fillRect(at, bodyStart - pinLength, pinWidth, pinLength, QColor(kSilver));
        painter.fillRect(at, bodyStart + bodySide, pinWidth, pinLength, QColor(kSilver));
        painter.fillRect(bodyStart - pinLength, at, pinLength, pinWidth, QColor(kSilver));
        painter.fillRect(bodyStart + bodySide, at, pinLength, pinWidth, QColor(kSilver));
    }
    painter.fillRect(bodyStart, bodyStart, bodySide, bodySide, QColor(kSky));
    painter.fillRect(bodyStart + 1, bodyStart + 1, bodySide - 2, bodySide - 2, QColor(kNight));

    // Three rising load bars, bottom-aligned inside the body.
    const int barWidth = large ? 4 : 2;
    const int barGap = 1;
    // At 32 the bars take 14 of the body's 20, start at x = 9 and stand on y = 23 with heights 5,
    // 9 and 13. At 16 they take 8 of 12, start at 4 and stand on 12 with heights 2, 4 and 6.
    const int barsLeft = bodyStart + (bodySide - (3 * barWidth + 2 * barGap)) / 2;
    const int floor = bodyStart + bodySide - (large ? 3 : 2);
    const int step = large ? 4 : 2;
    for (int i = 0; i < 3; ++i) {
        const int h = (large ? 5 : 2) + i * step;
        painter.fillRect(barsLeft + i * (barWidth + barGap), floor - h, barWidth, h, QColor(kGreen));
    }
    return image;
}

QImage pixelExact(const QImage& image, const QSize& device, qreal dpr)
{
    // Nearest-neighbour scaling keeps the icon's hard pixel edges, which smoothing would blur.
    QImage scaled = image.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    scaled.setDevicePixelRatio(dpr);
    return scaled;
}

QImage pictureOf(std::string_view name, const QSize& device, qreal dpr, const QSizeF& logical, bool lit)
{
    // Names match exactly, case included, and `lit` matters to image2 alone.
    if (name == "Image4")
        return render(device, dpr, logical, paintBackground);
    if (name == "Image3")
        return render(device, dpr, logical, paintModuleLogo);
    if (name == "Image5")
        return render(device, dpr, logical, paintAboutLogo);
    if (name == "Image7")
        return render(device, dpr, logical, paintBooster);
    if (name == "Image1")
        return pixelExact(pixelIcon(kIconLarge), device, dpr);
    if (name == "image2")
        return render(device, dpr, logical, [lit](QPainter& p, const QSizeF& s) { paintHelp(p, s, lit); });
    return {};
}

// The picture of control `name` of `size` at the device pixel ratio `dpr`.
QPixmap pixmapOf(std::string_view name, const QSize& size, qreal dpr, bool lit = false)
{
    // The pixel size is rounded while the logical size is kept: a width of 33 at 1.25 gives 41
    // pixels for 33 units.
    return QPixmap::fromImage(pictureOf(name, size * dpr, dpr, QSizeF(size), lit));
}

// The picture of `label`, at its size and device pixel ratio.
void setPicture(QLabel* label)
{
    // Size and ratio are read at this moment, so the label needs its geometry before decorate()
    // runs.
    label->setPixmap(pixmapOf(label->objectName().toStdString(), label->size(), label->devicePixelRatioF()));
}

// image2 is not listed: it is a button whose icon decorate() sets once, and it keeps that icon
// while the window is hidden.
constexpr const char* kPictureLabels[] = {"Image4", "Image3", "Image5", "Image7", "Image1"};

void setPictures(QWidget* window, bool drawn)
{
    for (const char* name : kPictureLabels)
        if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(name)))
            drawn ? setPicture(label) : label->setPixmap(QPixmap());
}

// The labels' pictures are let go while the window is hidden (in the tray) and drawn again
// as it shows: the background alone is as large as the window. A minimised window, still
// visible to the toolkit, keeps them.
class PicturesWhileShown final : public QObject {
public:
    explicit PicturesWhileShown(QWidget* window) : QObject(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because decorate() installs the filter on a QWidget; it must not be
        // installed on any other kind of object.
        auto* window = static_cast<QWidget*>(watched);
        const bool hidden = event->type() == QEvent::Hide && !window->isVisible();
        // Acts once per change. A real hide sets hidden and drops the pictures; later events leave
        // hidden false but are not Show, so nothing happens until the next Show redraws them. A
        // Show with the pictures in place does nothing.
        if (hidden != m_dropped && (hidden || event->type() == QEvent::Show)) {
            setPictures(window, !hidden);
            m_dropped = hidden;
        }
        return false;
    }

private:
    bool m_dropped = false;
};

// The chip fills the icon's square less a margin that keeps its pins clear of the edge.
constexpr qreal kIconMargin = 1.0 / 32.0;

} // namespace

void paintIcon(QPainter& painter, const QSizeF& size)
{
    const qreal side = std::min(size.width(), size.height());
    // At 64 x 64 the margin is 2 and the chip 60; in 100 x 64 the chip starts at x = 18 + 2 = 20.
    const qreal margin = side * kIconMargin;
    drawChip(painter, QRectF((size.width() - side) / 2.0 + margin, (size.height() - side) / 2.0 + margin,
                             side - 2.0 * margin, side - 2.0 * margin));
}

QImage iconImage(int side)
{
    if (side == kIconSmall || side == kIconLarge)
        return pixelIcon(side);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, QSizeF(side, side));
    return image;
}

QIcon applicationIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(iconImage(kIconSmall)));
    icon.addPixmap(QPixmap::fromImage(iconImage(kIconLarge)));
    return icon;
}

QImage picture(std::string_view name, const QSize& device, qreal dpr, bool lit)
{
    // The logical size is worked back from the pixels, so `dpr` must not be zero.
    return pictureOf(name, device, dpr, QSizeF(device) / dpr, lit);
}

void decorate(QWidget* window)
{
    window->setWindowIcon(applicationIcon());

    // The filter starts out taking the pictures as present, so they are drawn here even for a
    // window not yet shown; otherwise its first Show would leave the labels blank.
    setPictures(window, true);
    // The window is the filter's parent and deletes it. A second decorate() on the same window
    // would add a second filter.
    window->installEventFilter(new PicturesWhileShown(window));

    if (auto* help = window->findChild<QAbstractButton*>(QStringLiteral("image2"))) {
        const QSize size = help->size();
        const qreal dpr = help->devicePixelRatioF();
        QIcon icon;
        // ButtonPlus::paintPicture() asks for the Active picture while the mouse is over the
        // button and for the Normal one otherwise.
        icon.addPixmap(pixmapOf("image2", size, dpr, false), QIcon::Normal);
        icon.addPixmap(pixmapOf("image2", size, dpr, true), QIcon::Active);
        help->setIcon(icon);
        help->setIconSize(size);
    }
}

} // namespace artwork
