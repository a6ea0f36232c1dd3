/*
 * Keeps each colour as the number it was given, for reading back, and paints with what that number
 * resolves to through the label's own table.
 */
#include "ColorLabel.h"

#include "PaletteColor.h"

ColorLabel::ColorLabel(runtime::SystemColors colors, QWidget* parent) : QLabel(parent), m_colors(std::move(colors))
{
    setTextFormat(Qt::PlainText);
    // Without this the label would not paint its Window role, and the back colour would not show.
    setAutoFillBackground(true);
}

void ColorLabel::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    setPaletteColor(*this, QPalette::Window, runtime::Color(color), m_colors);
}

void ColorLabel::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    setPaletteColor(*this, QPalette::WindowText, runtime::Color(color), m_colors);
}
