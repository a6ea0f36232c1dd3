#pragma once

#include "Box.h"
#include "ColorMath.h"

#include <string>

namespace progressbar {

class RasterSurface;

// A font as a bag's font entry holds it: the face, the size in points, the weight (400
// normal, 700 bold, other weights as a font engine has them) and three flags.
struct FontDescription {
    std::string face;
    double points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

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
