#pragma once

#include <QProxyStyle>

// The few lines that the Fusion style draws in logical pixels and so loses or smears above
// ratio 1 (1.25, 1.5, 1.75, 2): a panel frame's right and bottom sides, which fall between
// device pixels or inside the frame, and a slider's tick marks, which come out one or two
// pixels wide by turns. Here both are drawn on whole device pixels, each line as thick as
// the ratio's whole part; everything else is the base style's. At ratio 1 the picture is the
// base style's own.
class WholePixelStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

namespace widgets {

// Gives each widget the whole-pixel drawing; the style lives as long as `owner`.
void drawInWholePixels(QObject* owner, std::initializer_list<QWidget*> widgets);

} // namespace widgets
