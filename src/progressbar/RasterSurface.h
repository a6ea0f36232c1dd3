#pragma once

#include "DrawTarget.h"

#include <QImage>
#include <QStaticText>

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

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void fillRect(const Box& box, std::uint32_t color) override;
    void setPixel(int x, int y, std::uint32_t color) override;
    void fillHatch(const Box& box, const HatchPattern& pattern, std::uint32_t color) override;
    void fillPattern(const Box& box, const QImage& tile) override;
    QSize measureText(const QString& text) override;

protected:
    void paintText(const Box& box, const QString& text) override;

private:
    // A caption keeps its text from one redraw to the next, so it is laid out once per
    // text and font and drawn from that layout.
    void layOut(const QString& text);

    QImage m_image;
    int m_width;
    int m_height;
    QString m_laidOutText;
    QFont m_laidOutFont;
    QSize m_laidOutExtent;
    QStaticText m_laidOut;
    bool m_hasLayout = false;
};

} // namespace progressbar
