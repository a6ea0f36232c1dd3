#pragma once

// How the bar's font is held in a property bag, and its default font.

#include "FontDescription.h"

#include <optional>
#include <string>

namespace progressbar {

// Arial 8.25 pt, the font of the bars as saved.
FontDescription defaultFont();

// "Face,points,weight,italic,underline,strikeout": weight 700 for any weight above 500,
// else 400 (a weight from 600 reads as 700, below as 400), the three flags 0 or -1 (any
// other number reads as true). The face may itself hold commas: the five numbers are the
// last five fields. The size is written in the shortest form of six significant digits.
std::string fontToText(const FontDescription& font);
// nullopt when the text is not such an entry (no face, a size that is not a number above 0
// and at most 1638 points, a flag that is not a number).
std::optional<FontDescription> fontFromText(const std::string& text);

} // namespace progressbar
