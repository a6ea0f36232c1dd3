#pragma once

#include <string>

namespace progressbar {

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

} // namespace progressbar
