#pragma once

#include <QIcon>
#include <QImage>
#include <QRgb>

#include <string_view>

class QPainter;
class QSizeF;
class QWidget;

// Every picture of the main window, drawn by code, and the one palette that the pictures,
// the picture buttons and the framed panels share: deep blue silicon, sky-blue highlights,
// white paper for the panels.
namespace artwork {

namespace palette {
inline constexpr QRgb kNight = 0xFF0B2340;   // darkest blue: background, chip bodies
inline constexpr QRgb kDeep = 0xFF15406E;    // titles, button borders
inline constexpr QRgb kBlue = 0xFF1F6FB5;    // button faces (lower half), links
inline constexpr QRgb kSky = 0xFF4FA3E3;     // button faces (upper half), accents
inline constexpr QRgb kCyan = 0xFF38D1E0;    // circuit traces, glow
inline constexpr QRgb kPaper = 0xFFF5F9FD;   // panel cards
inline constexpr QRgb kLine = 0xFF9CBCDB;    // card and shape borders
inline constexpr QRgb kInk = 0xFF1B2B3C;     // text on paper
inline constexpr QRgb kSilver = 0xFFC9D3DD;  // chip pins
inline constexpr QRgb kGold = 0xFFE2B84A;    // module contacts, the booster bolt
inline constexpr QRgb kGreen = 0xFF3CCB6A;   // load bars inside the chip
inline constexpr QRgb kMuted = 0xFFB7C1CB;   // disabled faces
} // namespace palette

// Finds the picture controls of the main window by name (Image4, image2, Image3, Image5,
// Image7, Image1) and gives them their pictures, drawn at each control's size times its
// device pixel ratio; also gives the window its icon. The pictures are dropped while the
// window is hidden and drawn again when it shows.
void decorate(QWidget* window);

// The picture decorate gives the control `name` (image2, the help button, unlit or `lit`),
// `device` pixels large at the device pixel ratio `dpr`: drawn in device / dpr logical
// pixels. A null image for a name decorate gives no picture.
QImage picture(std::string_view name, const QSize& device, qreal dpr, bool lit = false);

// The application icon: one 16 x 16 and one 32 x 32 image, drawn pixel by pixel.
QIcon applicationIcon();

// The icon as one square image of `side` pixels: the pixel-by-pixel designs at 16 and 32,
// the same chip drawn smooth at any other size (the desktop's icon theme wants 22 to 256).
QImage iconImage(int side);

// The icon's chip drawn in vectors, centred in `size`: the scalable icon.
void paintIcon(QPainter& painter, const QSizeF& size);

} // namespace artwork
