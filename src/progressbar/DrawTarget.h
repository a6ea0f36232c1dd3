#pragma once

#include "Box.h"
#include "ColorMath.h"
#include "TextRenderer.h"
#include "runtime/PixelBuffer.h"

#include <string>
#include <utility>

namespace progressbar {

class HatchPattern;

// Edge kinds of drawEdge, combined from an outer and an inner ring.
enum EdgeKind : int {
    kRaisedOuter = 1,
    kSunkenOuter = 2,
    kRaisedInner = 4,
    kSunkenInner = 8,
    kEdgeEtched = kSunkenOuter | kRaisedInner,
    kEdgeBump = kRaisedOuter | kSunkenInner,
};

enum class BackgroundMode { Transparent = 1, Opaque = 2 };

// What the bar draws on, with GDI's pixel rules: filled boxes exclude their right and
// bottom edges, lines exclude their end point, frames lie on a box's outermost pixels,
// and everything is clipped to the target. Colours are RGB, already resolved. Like a
// device context it holds a font, a text colour and a background colour and mode, and
// knows the system's colour table, which resolves the colours drawn on it.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    const runtime::SystemColors& systemColors() const { return m_systemColors; }

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void fillRect(const Box& box, Color color) = 0;
    virtual void setPixel(int x, int y, Color color) = 0;
    // A hatch brush of `color` over the box: pattern bits in the colour, the others in the
    // background colour when the background mode is opaque, untouched when transparent.
    virtual void fillHatch(const Box& box, const HatchPattern& pattern, Color color) = 0;
    // A pattern brush of `tile` over the box (PATCOPY), anchored at the target origin.
    virtual void fillPattern(const Box& box, const runtime::PixelBuffer& tile) = 0;
    // Extent of one line of text in the selected font.
    virtual TextExtent measureText(const std::string& text) = 0;

    // One line of text at the box's top-left, in the text colour, clipped to the box. With
    // an opaque background mode the text's cell is filled with the background colour first.
    void drawText(const Box& box, const std::string& text);
    // The box's outermost pixels.
    void frameRect(const Box& box, Color color);
    // From (x0, y0) up to, not including, (x1, y1).
    void line(int x0, int y0, int x1, int y1, Color color);
    // A 3-D border of one or two rings round the box (all four sides), in the system's 3-D
    // colours from the table: each ring's top and left in its light-side colour, its bottom and right
    // (with the top-right and bottom-left corner pixels) in its dark-side colour.
    void drawEdge(const Box& box, int edge);

    // Makes `font` the current font and returns the one it replaces.
    FontDescription selectFont(const FontDescription& font);
    const FontDescription& font() const { return m_font; }
    void setTextColor(Color color) { m_textColor = color; }
    Color textColor() const { return m_textColor; }
    void setBkColor(Color color) { m_bkColor = color; }
    Color bkColor() const { return m_bkColor; }
    void setBkMode(BackgroundMode mode) { m_bkMode = mode; }
    BackgroundMode bkMode() const { return m_bkMode; }

protected:
    explicit DrawTarget(runtime::SystemColors systemColors) : m_systemColors(std::move(systemColors)) {}

    virtual void paintText(const Box& box, const std::string& text) = 0;

    // The part of the box inside the target.
    Box clipped(const Box& box) const;

private:
    void ring(const Box& box, Color lightSide, Color darkSide);

    runtime::SystemColors m_systemColors;
    FontDescription m_font;
    Color m_textColor = kBlack;
    Color m_bkColor = kWhite;
    BackgroundMode m_bkMode = BackgroundMode::Opaque;
};

} // namespace progressbar
