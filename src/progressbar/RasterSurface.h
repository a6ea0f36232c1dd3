#pragma once

#include "DrawTarget.h"

#include <QImage>

namespace progressbar {

// The off-screen surface: a 32-bit image written pixel by pixel with the target's rules;
// only text goes through QPainter.
class RasterSurface final : public DrawTarget {
public:
    // Takes the image as its pixels (converted to 32-bit RGB when it is not).
    explicit RasterSurface(QImage image);

    const QImage& image() const { return m_image; }
    // The colour at (x, y) as 0x00BBGGRR.
    std::uint32_t pixel(int x, int y) const;

    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    void fillRect(const Box& box, std::uint32_t color) override;
    void setPixel(int x, int y, std::uint32_t color) override;
    void fillHatch(const Box& box, const HatchPattern& pattern, std::uint32_t color) override;
    void fillPattern(const Box& box, const QImage& tile) override;
    QSize measureText(const QString& text) override;

protected:
    void paintText(const Box& box, const QString& text) override;

private:
    QRgb* row(int y);

    QImage m_image;
};

} // namespace progressbar
