#pragma once

#include "progressbar/TextRenderer.h"

#include <QFont>
#include <QImage>
#include <QStaticText>

namespace progressbar {

// The font of a description; Liberation Sans (metric-compatible) stands in for Arial where
// Arial is not installed.
QFont qtFont(const FontDescription& font);
// The description of a Qt font: its first family, point size, weight and flags.
FontDescription describeFont(const QFont& font);

// Text through Qt: measured with the font's metrics on an image, drawn by a painter on the
// surface's pixels at the surface's device-pixel ratio. A caption keeps its text from one
// redraw to the next, so it is laid out once per text and font and drawn from that layout.
class QtTextRenderer final : public TextRenderer {
public:
    QtTextRenderer();

    TextExtent measure(const FontDescription& font, const std::string& text) override;
    void draw(RasterSurface& surface, const FontDescription& font, const std::string& text, int x, int y,
              Color color, const Box& clip) override;

private:
    void layOut(const FontDescription& font, const std::string& text);
    QImage& imageOf(RasterSurface& surface);

    QImage m_metricsDevice; // the resolution every image has
    // The last surface's pixels seen as an image: an image keeps its paint engine, which
    // costs as much to set up as a caption to draw.
    QImage m_target;
    const void* m_targetPixels = nullptr;
    bool m_hasLayout = false;
    FontDescription m_laidOutFont;
    std::string m_laidOutText;
    QFont m_font;
    TextExtent m_laidOutExtent;
    QStaticText m_laidOut;
};

} // namespace progressbar
