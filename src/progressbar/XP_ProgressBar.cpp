/*
 * Keeps a percentage position and draws it as a bar into an off-screen image, which paintEvent
 * only copies to the widget. Setters that affect the picture end in DrawProgressBar, which caps
 * the position, composes the image, schedules a repaint and informs accessibility clients.
 * Changing Max or Min only stores the number and signals it, without touching the position. Saved
 * properties are read back mostly through the same setters, with the value last because its
 * conversion needs Max and Min.
 */
#include "XP_ProgressBar.h"

#include "XP_ProgressBarAccessible.h"
#include "platform/platform.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

#include <QAccessible>
#include <QPainter>

#include <limits>

namespace {

constexpr std::uint32_t kSystemColorBit = 0x80000000u;
constexpr std::uint32_t kDefaultColor = 0x8000000Du; // system colour 13, the highlight
constexpr std::int32_t kDefaultBrushStyle = 4;

QColor toQColor(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// "Face,points,bold,italic,underline,strikeout": the font entry of a saved bar.
std::string fontToText(const QFont& font)
{
    return font.family().toStdString() + "," + QString::number(font.pointSizeF()).toStdString() + ","
        + (font.bold() ? "1" : "0") + "," + (font.italic() ? "1" : "0") + ","
        + (font.underline() ? "1" : "0") + "," + (font.strikeOut() ? "1" : "0");
}

// The fallback is returned for a blank face, or for a size that is missing, not a number, not
// above 0 or over 512. Style flags may be absent: value() gives an empty string past the end of
// the list, so "Arial,9" reads as a plain font.
QFont fontFromText(const std::string& text, const QFont& fallback)
{
    const QStringList parts = QString::fromStdString(text).split(',');
    if (parts.size() < 2 || parts[0].trimmed().isEmpty())
        return fallback;
    bool ok = false;
    const double points = parts[1].toDouble(&ok);
    if (!ok || points <= 0 || points > 512)
        return fallback;
    QFont font(parts[0].trimmed());
    font.setPointSizeF(points);
    font.setBold(parts.value(2) == QLatin1String("1"));
    font.setItalic(parts.value(3) == QLatin1String("1"));
    font.setUnderline(parts.value(4) == QLatin1String("1"));
    font.setStrikeOut(parts.value(5) == QLatin1String("1"));
    return font;
}

} // namespace

XP_ProgressBar::XP_ProgressBar(QWidget* parent) : QWidget(parent)
{
    XP_ProgressBarAccessible::install();
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPointSizeF(8.25);
    m_color = resolveColor(kDefaultColor);
    // Qt then skips erasing the background before a paint, which works because compose() fills the
    // whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    DrawProgressBar();
}

std::uint32_t XP_ProgressBar::resolveColor(std::uint32_t color)
{
    // The low bits are the system colour's index: 0x8000000D asks for colour 13.
    if (color & kSystemColorBit)
        return platform::instance().sysColor(int(color & ~kSystemColorBit));
    return color;
}

// With Min 0 this reverses setValue: position 25 and Max 200 give 50. A Max of 0 reads as 0 here,
// whereas setValue throws.
std::int32_t XP_ProgressBar::Value() const
{
    if (m_max == 0)
        return 0;
    const double scaled = m_position / 100.0 * m_max;
    return runtime::toInt32(scaled / (m_min > 0 ? m_min : 1));
}

void XP_ProgressBar::setValue(std::int32_t value)
{
    // The product is formed in 64 bits so that the range check can see an overflow: 30,000,000 *
    // 100 does not fit in 32 bits. The check comes before the assignment, so a throw leaves the
    // position unchanged. In range, 50 with Max 200 and Min 0 gives position 25.
    const std::int64_t product = std::int64_t(value) * 100;
    if (product > std::numeric_limits<std::int32_t>::max() || product < std::numeric_limits<std::int32_t>::min()
        || m_max == 0)
        throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
    m_position = runtime::toInt32(double(product) / m_max + m_min);
    DrawProgressBar();
}

void XP_ProgressBar::setMax(std::int32_t max)
{
    // The position stays, so Value() changes its meaning: position 50 reads as 50 with Max 100 and
    // as 100 with Max 200.
    m_max = max;
    emit propertyChanged(QStringLiteral("Max"));
}

void XP_ProgressBar::setMin(std::int32_t min)
{
    m_min = min;
    emit propertyChanged(QStringLiteral("Min"));
}

void XP_ProgressBar::setColor(std::uint32_t color)
{
    m_color = resolveColor(color);
    DrawProgressBar();
}

void XP_ProgressBar::setShowText(bool show)
{
    m_showText = show;
    emit propertyChanged(QStringLiteral("ShowText"));
    DrawProgressBar();
}

void XP_ProgressBar::setScrolling(std::int32_t style)
{
    m_scrolling = style;
    emit propertyChanged(QStringLiteral("Scrolling"));
    DrawProgressBar();
}

void XP_ProgressBar::setOrientation(std::int32_t orientation)
{
    m_orientation = orientation;
    emit propertyChanged(QStringLiteral("Orientation"));
    DrawProgressBar();
}

void XP_ProgressBar::setBrushStyle(std::int32_t style)
{
    m_brushStyle = style;
    emit propertyChanged(QStringLiteral("BrushStyle"));
}

void XP_ProgressBar::DrawProgressBar()
{
    const std::int32_t before = m_position;
    // Capping comes before composing so that the stored, drawn and announced positions agree.
    // Negative positions are kept as they are; compose() draws them as an empty bar.
    if (m_position > 100)
        m_position = 100;
    compose();
    update();
    if (before != m_position || QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_position);
        QAccessible::updateAccessibility(&event);
    }
}

void XP_ProgressBar::compose()
{
    const QSize size = this->size();
    if (size.isEmpty())
        return;
    // The image only ever grows, each dimension separately, so shrinking the widget reuses it. It
    // can therefore be larger than the widget, and painting must use just the top-left part.
    if (m_surface.width() < size.width() || m_surface.height() < size.height())
        m_surface = QImage(size.expandedTo(m_surface.size()), QImage::Format_RGB32);

    QPainter p(&m_surface);
    const QRect client(QPoint(0, 0), size);
    p.fillRect(client, Qt::white);
    const QColor fill = toQColor(m_color);
    const int clamped = std::max(0, m_position);
    if (m_orientation == 0) {
        // The one-pixel border is left out on both sides and the division truncates: 120 wide at
        // position 25 gives 118 * 25 / 100 = 29.
        const int w = (client.width() - 2) * clamped / 100;
        p.fillRect(QRect(1, 1, w, client.height() - 2), fill);
    } else {
        const int h = (client.height() - 2) * clamped / 100;
        // The vertical bar grows from the bottom: 90 high at position 50 gives h = 44 and a top of
        // 45, so it fills rows 45 to 88 and leaves row 89 to the border.
        p.fillRect(QRect(1, client.height() - 1 - h, client.width() - 2, h), fill);
    }
    p.setPen(QColor(0xBE, 0xBE, 0xBE));
    // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle's size, so
    // without the adjustment the right and bottom edges would fall outside the client area.
    p.drawRect(client.adjusted(0, 0, -1, -1));
    if (m_showText) {
        p.setFont(m_font);
        p.setPen(Qt::black);
        const QString text = m_scrolling == 2 ? QStringLiteral("Searching..")
                                              : QString::number(m_position) + QStringLiteral(" %");
        p.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

void XP_ProgressBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_surface, QRect(QPoint(0, 0), size()));
}

void XP_ProgressBar::resizeEvent(QResizeEvent*)
{
    // No update() is needed, as Qt repaints after a resize; the image just has to match the new
    // size by then.
    compose();
}

void XP_ProgressBar::ReadProperties(const runtime::PropertyBag& bag)
{
    m_font = fontFromText(bag.readString("Font", ""), m_font);
    m_brushStyle = bag.readInt("BrushStyle", kDefaultBrushStyle);
    // The bag holds signed integers, so a colour with bit 31 set is stored as a negative number,
    // and the casts restore the same bits.
    setColor(std::uint32_t(bag.readInt("Color", std::int32_t(kDefaultColor))));
    setMax(bag.readInt("Max", 100));
    setMin(bag.readInt("Min", 0));
    setOrientation(bag.readInt("Orientation", 0));
    setScrolling(bag.readInt("Scrolling", 0));
    setShowText(bag.readBool("ShowText", false));
    // Must follow setMax and setMin, whose numbers it converts with. It throws if the bag's Max is
    // 0, when the other properties have already been applied.
    setValue(bag.readInt("Value", 0));
}

void XP_ProgressBar::WriteProperties(runtime::PropertyBag& bag) const
{
    bag.writeString("Font", fontToText(m_font));
    bag.writeInt("BrushStyle", m_brushStyle, kDefaultBrushStyle);
    // m_color was resolved when it was set, so a system colour is saved as its RGB value at that
    // time, not as a reference.
    bag.writeInt("Color", std::int32_t(m_color), std::int32_t(kDefaultColor));
    bag.writeInt("Max", m_max, 100);
    bag.writeInt("Min", m_min, 0);
    bag.writeInt("Orientation", m_orientation, 0);
    bag.writeInt("Scrolling", m_scrolling, 0);
    bag.writeBool("ShowText", m_showText, false);
    bag.writeInt("Value", m_position, 0);
}
