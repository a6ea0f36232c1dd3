/*
 * Converts colour values to Qt colours and back. A palette receives the colour resolved at that
 * moment, so it must be set again to follow a change of the system colours.
 */
#include "ColorValue.h"

#include "platform/Desktop.h"

#include <QWidget>

namespace colorValue {

namespace {

constexpr std::uint32_t kByte = 0xFF;
constexpr std::uint32_t kIndexMask = 0x00FFFFFFu;

} // namespace

std::uint32_t resolve(std::uint32_t color)
{
    if (!isSystemColor(color))
        return color;
    // 0x80000005 loses bit 31 here and asks for index 5.
    return platform::Desktop::instance().sysColor(int(color & kIndexMask));
}

QColor toQColor(std::uint32_t color)
{
    const std::uint32_t rgb = resolve(color);
    // Red is the low byte: 0x000000FF gives QColor(255, 0, 0).
    return QColor(int(rgb & kByte), int((rgb >> 8) & kByte), int((rgb >> 16) & kByte));
}

void setPaletteColor(QWidget& widget, QPalette::ColorRole role, std::uint32_t color)
{
    QPalette p = widget.palette();
    p.setColor(role, toQColor(color));
    widget.setPalette(p);
}

std::uint32_t fromQColor(const QColor& color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

} // namespace colorValue
