#pragma once

#include "DrawTarget.h"
#include "runtime/PixelBuffer.h"

#include <cmath>
#include <cstdint>

namespace progressbar {

// The off-screen surface: a pixel buffer (the rows of a top-down 32-bit bitmap) written
// pixel by pixel with the target's rules; text goes through the front-end's renderer.
// Without a renderer a text has no extent and draws nothing.
//
// On a high-density screen the buffer has the device's pixels (made at its device-pixel
// ratio) while the target keeps logical pixels: each logical pixel is drawn as the device
// pixels it covers, from round(x * ratio) up to round((x + 1) * ratio), so the pixel rules
// hold unchanged and are exact at ratio 1, and text is drawn at the device's resolution.
class RasterSurface final : public DrawTarget {
public:
    // Takes the buffer as its pixels, at the buffer's device-pixel ratio.
    RasterSurface(runtime::PixelBuffer pixels, runtime::SystemColors systemColors, TextRenderer* text = nullptr);

    const runtime::PixelBuffer& pixels() const { return m_pixels; }
    runtime::PixelBuffer& pixels() { return m_pixels; }
    double ratio() const { return m_ratio; }
    // The colour of logical pixel (x, y).
    Color pixel(int x, int y) const;
    // The device pixel where a logical coordinate falls (halves away from zero).
    int toDevice(int logical) const { return m_scaled ? int(std::round(logical * m_ratio)) : logical; }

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
    // Fills the device pixels of a logical box already clipped to the target.
    void fillDevice(const Box& logical, std::uint32_t value);

    runtime::PixelBuffer m_pixels;
    TextRenderer* m_text;
    double m_ratio;
    bool m_scaled;
    int m_width;
    int m_height;
};

} // namespace progressbar
