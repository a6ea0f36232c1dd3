#pragma once

namespace runtime {

// Lengths on screen are given in twips (1/1440 inch); at 96 dots per inch 15 twips make
// one logical pixel. The window is laid out in logical pixels, so HiDPI scales it whole.
inline constexpr int kTwipsPerPixel = 15;

constexpr double twipsToPixels(double twips)
{
    return twips / kTwipsPerPixel;
}

constexpr double pixelsToTwips(double pixels)
{
    return pixels * kTwipsPerPixel;
}

// A twips length as whole pixels, halves to the even neighbour (7755 twips -> 517 px).
int twipsToPixelsRounded(double twips);

} // namespace runtime
