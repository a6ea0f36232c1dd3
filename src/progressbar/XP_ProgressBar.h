#pragma once

#include "runtime/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <cstdint>

// The gradient progress bar control: a position between 0 and 100 drawn as a filled bar,
// optionally with its caption. Colours are 0x00BBGGRR values; bit 31 set names a system
// colour, which the control resolves when it is written.
class XP_ProgressBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("PelmarUserControl", "XP_ProgressBar")
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(uint Color READ Color WRITE setColor)
    Q_PROPERTY(bool ShowText READ ShowText WRITE setShowText)
    Q_PROPERTY(int Scrolling READ Scrolling WRITE setScrolling)
    Q_PROPERTY(int Orientation READ Orientation WRITE setOrientation)

public:
    explicit XP_ProgressBar(QWidget* parent = nullptr);

    // Value <-> position: position = round(v * 100 / Max + Min), halves to even. A product
    // v * 100 outside 32 bits, or Max = 0, raises the Overflow run-time error and leaves
    // the position and the drawing as they were.
    std::int32_t Value() const;
    void setValue(std::int32_t value);

    std::int32_t Max() const { return m_max; }
    void setMax(std::int32_t max);
    std::int32_t Min() const { return m_min; }
    void setMin(std::int32_t min);
    std::uint32_t Color() const { return m_color; }
    void setColor(std::uint32_t color);
    bool ShowText() const { return m_showText; }
    void setShowText(bool show);
    std::int32_t Scrolling() const { return m_scrolling; }
    void setScrolling(std::int32_t style);
    std::int32_t Orientation() const { return m_orientation; }
    void setOrientation(std::int32_t orientation);
    void setBrushStyle(std::int32_t style); // write-only
    QFont Font() const { return m_font; }
    void setFont_(const QFont& font) { m_font = font; }

    // The stored position, as drawn (at most 100 after any redraw).
    std::int32_t position() const { return m_position; }

    // Redraws the control; the position is capped at 100 first.
    void DrawProgressBar();

    void ReadProperties(const runtime::PropertyBag& bag);
    void WriteProperties(runtime::PropertyBag& bag) const;

    // A system-colour reference (bit 31 set) -> the system's RGB; other colours unchanged.
    static std::uint32_t resolveColor(std::uint32_t color);

signals:
    // The control tells its host that the named property changed.
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void compose();

    std::uint32_t m_color = 0;
    std::int32_t m_max = 100;
    std::int32_t m_min = 0;
    std::int32_t m_position = 0;
    bool m_showText = false;
    std::int32_t m_scrolling = 0;
    std::int32_t m_orientation = 0;
    std::int32_t m_brushStyle = 0;
    QFont m_font;
    QImage m_surface; // composed off-screen, shown with one copy
};
