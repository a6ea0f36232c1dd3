#pragma once

#include <QLabel>

#include <cstdint>

// A plain-text label whose colours are colour values (see ColorValue.h), kept as given
// and resolved to draw.
class ColorLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit ColorLabel(QWidget* parent = nullptr);

    std::uint32_t BackColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);
    std::uint32_t ForeColor() const { return m_foreColor; }
    void setForeColor(std::uint32_t color);

private:
    std::uint32_t m_backColor = 0;
    std::uint32_t m_foreColor = 0;
};
