#pragma once

#include <cstdint>

// What the history drawing needs of a surface: a user coordinate system of `width` by
// `height` units with (0, 0) at the top-left corner of the drawable area, stretched to it;
// clearing to the background colour; lines and boxes in a colour (0x00BBGGRR, or a
// system-colour reference with bit 31 set).
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void Scale(double width, double height) = 0;
    virtual void Cls() = 0;
    virtual void Line(double x1, double y1, double x2, double y2, std::uint32_t color) = 0;
    // A box filled in the colour, given by two opposite corners.
    virtual void Box(double x1, double y1, double x2, double y2, std::uint32_t color) = 0;
};
