#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>

class QWidget;

// Colour values as the controls hold them: 0x00BBGGRR, or with bit 31 set a reference to
// the system colour whose index is in the low bits. The controls keep the value as given
// and resolve it only to draw.
namespace colorValue {

inline constexpr std::uint32_t kSystemColorBit = 0x80000000u;

constexpr bool isSystemColor(std::uint32_t color)
{
    return (color & kSystemColorBit) != 0;
}

// A system-colour reference -> the system's 0x00BBGGRR now; other values unchanged.
std::uint32_t resolve(std::uint32_t color);

QColor toQColor(std::uint32_t color);

// 0x00BBGGRR of an opaque Qt colour.
std::uint32_t fromQColor(const QColor& color);

// Gives a widget's palette role the colour (resolved now).
void setPaletteColor(QWidget& widget, QPalette::ColorRole role, std::uint32_t color);

} // namespace colorValue
