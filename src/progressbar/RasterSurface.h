#pragma once

#include "DrawTarget.h"

#include <QImage>
#include <QStaticText>

namespace progressbar {

// The off-screen surface: a 32-bit image written pixel by pixel with the target's rules;
// only text goes through QPainter.
//
// On a high-density screen the image has the device's pixels (its device-pixel ratio set)
// while the target keeps logical pixels: each logical pixel is drawn as the device pixels
// it covers, from round(x * ratio) up to round((x + 1) * ratio), so the pixel rules hold
// unchanged and are exact at ratio 1, and text is drawn at the device's resolution.
class RasterSurface final : public DrawTarget {
public:
    // Takes the image as its pixels (converted to 32-bit RGB when it is not), at the
    // image's device-pixel ratio.
    RasterSurface(QImage image, runtime::SystemColors systemColors);

    const QImage& image() const { return m_image; }
    qreal ratio() const { return m_ratio; }
    // The colour of logical pixel (x, y).
    Color pixel(int x, int y) const;
    // The device pixel where a logical coordinate falls.
    int toDevice(int logical) const { return m_scaled ? qRound(logical * m_ratio) : logical; }

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void fillRect(const Box& box, Color color) override;
    void setPixel(int x, int y, Color color) override;
    void fillHatch(const Box& box, const HatchPattern& pattern, Color color) override;
    void fillPattern(const Box& box, const QImage& tile) override;
    QSize measureText(const QString& text) override;

protected:
    void paintText(const Box& box, const QString& text) override;

private:
    // A caption keeps its text from one redraw to the next, so it is laid out once per
    // text and font and drawn from that layout.
    void layOut(const QString& text);

    // Fills the device pixels of a logical box already clipped to the target.
    void fillDevice(const Box& logical, QRgb value);

    QImage m_image;
    qreal m_ratio;
    bool m_scaled;
    int m_width;
    int m_height;
    QString m_laidOutText;
    QFont m_laidOutFont;
    QSize m_laidOutExtent;
    QStaticText m_laidOut;
    bool m_hasLayout = false;
};

} // namespace progressbar
