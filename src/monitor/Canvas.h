#pragma once

#include "DrawingSurface.h"
#include "runtime/Color.h"
#include "runtime/PixelBuffer.h"

#include <cstdint>
#include <functional>
#include <vector>

// The picture of a drawing surface, in plain pixels: what the monitor draws stays in it,
// and a front-end shows it. The picture has device pixels (a size and a device-pixel
// ratio); user units are stretched so that 0 and the full width (height) fall on the first
// and the last column (row) of those pixels, and lines are as many pixels wide as the
// ratio, rounded. Colours are colour values, resolved through the table it is made with.
class Canvas final : public DrawingSurface {
public:
    explicit Canvas(runtime::SystemColors colors);

    // Makes the picture width x height device pixels at the ratio. What was drawn stays at
    // the top-left (stretched by the change of ratio, if any); new room shows the background.
    void fit(int width, int height, double ratio);

    // Setting the background erases the picture to it.
    std::uint32_t backColor() const { return m_backColor; }
    void setBackColor(std::uint32_t color);

    void Scale(double width, double height) override;
    void Cls() override;
    void Line(double x1, double y1, double x2, double y2, std::uint32_t color) override;
    void Box(double x1, double y1, double x2, double y2, std::uint32_t color) override;

    const runtime::PixelBuffer& pixels() const { return m_pixels; }

    // While held (a surface nobody sees), drawings are kept as a list instead of drawn, and
    // a clearing drops what was kept before it; releasing draws the list, so the picture
    // ends the same as if each drawing had been made at once. A fit to another size draws
    // the list first. A long list (a surface drawn on without clearing) is drawn as it
    // fills.
    void setHeld(bool held);

    // Told after each drawing that may have changed the picture.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    struct Point {
        double x;
        double y;
    };
    // A drawing kept while held, with the scale and colour it was made in.
    struct Drawing {
        enum Kind { Clear, Line, Box } kind;
        double x1, y1, x2, y2;
        std::uint32_t color;
        double scaleWidth, scaleHeight;
    };
    void keep(const Drawing& drawing);
    void drawHeld();
    void clear(std::uint32_t color);
    void line(double x1, double y1, double x2, double y2, std::uint32_t color);
    void box(double x1, double y1, double x2, double y2, std::uint32_t color);
    Point toPixel(double x, double y) const;
    std::uint32_t pixelOf(std::uint32_t color) const;
    void changed();

    runtime::SystemColors m_colors;
    std::uint32_t m_backColor = 0;
    double m_scaleWidth = 1;
    double m_scaleHeight = 1;
    runtime::PixelBuffer m_pixels;
    std::function<void()> m_onChange;
    bool m_held = false;
    std::vector<Drawing> m_kept;
};
