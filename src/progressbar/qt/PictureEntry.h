#pragma once

// How the bar's picture is held in a property bag: base64 of its PNG.

#include <QImage>

#include <string>

namespace progressbar {

// A null picture as the empty text.
std::string imageToText(const QImage& image);
// The empty text, or a text that is not a readable picture, gives a null picture.
QImage imageFromText(const std::string& text);

} // namespace progressbar
