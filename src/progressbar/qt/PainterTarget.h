#pragma once

#include "progressbar/DrawTarget.h"

class QImage;
class QPainter;

namespace progressbar {

// Drawing straight on the control, used when no off-screen surface could be made: the
// same pixel rules, through the painter of the control's paint event.
class PainterTarget final : public DrawTarget {
public:
    PainterTarget(QPainter& painter, int width, int height, runtime::SystemColors systemColors);

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void fillRect(const Box& box, Color color) override;
    void setPixel(int x, int y, Color color) override;
    void fillHatch(const Box& box, const HatchPattern& pattern, Color color) override;
    void fillPattern(const Box& box, const runtime::PixelBuffer& tile) override;
    TextExtent measureText(const std::string& text) override;

protected:
    void paintText(const Box& box, const std::string& text) override;

private:
    void fillWithBrush(const Box& box, const QImage& tile);

    QPainter& m_painter;
    int m_width;
    int m_height;
};

} // namespace progressbar
