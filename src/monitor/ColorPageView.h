#pragma once

#include <cstdint>
#include <string>

namespace monitor {

// What the colour page shows of the colour held for its current property.
struct ShownColor {
    std::uint32_t color = 0;
    std::string value;      // "0x00BBGGRR"
    int standardIndex = -1; // the standard colour's button, -1: none
    int systemIndex = -1;   // the system colour's row, -1: none
    bool system = false;    // a reference to a system colour: the system palette is shown
};

// The colour page StandardColorPage as its behaviour sees it: the list of the four colour
// properties, the palette (standard or system colours) and the chosen colour's sample.
class ColorPageView {
public:
    virtual ~ColorPageView() = default;

    // The page's texts (labels, palettes, system colours' names), in the language in force.
    virtual void translate() = 0;
    virtual void showColor(const ShownColor& shown) = 0;
};

} // namespace monitor
