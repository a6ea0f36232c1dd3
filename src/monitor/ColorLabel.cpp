#include "ColorLabel.h"

#include "ColorValue.h"

ColorLabel::ColorLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void ColorLabel::setBackColor(std::uint32_t color)
{
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, colorValue::toQColor(color));
    setPalette(p);
}

void ColorLabel::setForeColor(std::uint32_t color)
{
    m_foreColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colorValue::toQColor(color));
    setPalette(p);
}
