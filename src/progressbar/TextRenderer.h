#pragma once

#include "Box.h"
#include "ColorMath.h"
#include "FontDescription.h"

#include <string>

namespace progressbar {

class RasterSurface;

// The advance of a line of text and its line height, in logical pixels.
struct TextExtent {
    int width = 0;
    int height = 0;

    friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// The front-end's font engine: measures a line of text (UTF-8) and draws it on a raster
// surface, at the surface's device resolution.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    virtual TextExtent measure(const FontDescription& font, const std::string& text) = 0;
    // One line whose cell has its top-left at (x, y), in the colour, clipped to `clip`;
    // coordinates in the surface's logical pixels.
    virtual void draw(RasterSurface& surface, const FontDescription& font, const std::string& text, int x, int y,
                      Color color, const Box& clip) = 0;
};

} // namespace progressbar
