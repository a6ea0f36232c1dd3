/*
 * Stores each colour value unchanged and passes it on to the palette role that paints it.
 */
#include "ColorLabel.h"

#include "ColorValue.h"

ColorLabel::ColorLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Without this the label would not fill itself with its own Window colour.
    setAutoFillBackground(true);
}

void ColorLabel::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    colorValue::setPaletteColor(*this, QPalette::Window, color);
}

void ColorLabel::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    colorValue::setPaletteColor(*this, QPalette::WindowText, color);
}
