#pragma once

// How the bar's font and picture are held in a property bag, and its default font.

#include <QFont>
#include <QImage>

#include <optional>
#include <string>

namespace progressbar {

// Arial 8.25 pt, the font of the bars as saved; Liberation Sans (metric-compatible)
// stands in where Arial is not installed.
QFont defaultFont();

// "Face,points,weight,italic,underline,strikeout": weight 400 normal or 700 bold (any
// weight from 600 reads as bold, below as normal), the three flags 0 or -1 (any other
// number reads as true). The face may itself hold commas: the five numbers are the last
// five fields.
std::string fontToText(const QFont& font);
// nullopt when the text is not such an entry (no face, a size that is not a number above 0
// and at most 1638 points, a flag that is not a number).
std::optional<QFont> fontFromText(const std::string& text);

// A picture as base64 of its PNG; a null picture as the empty text.
std::string imageToText(const QImage& image);
// The empty text, or a text that is not a readable picture, gives a null picture.
QImage imageFromText(const std::string& text);

} // namespace progressbar
