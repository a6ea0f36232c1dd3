#pragma once

// A drawing target that draws nothing and records the texts drawn on it, with a fixed
// text extent, so caption placement is checked without depending on the machine's fonts.

#include "PixelGrid.h"
#include "progressbar/DrawTarget.h"

#include <string>

#include <vector>

struct DrawnText {
    progressbar::Box box;
    std::string text;
    progressbar::Color color;
    progressbar::FontDescription font;
};

class RecordingTarget final : public progressbar::DrawTarget {
public:
    RecordingTarget(int width, int height, progressbar::TextExtent textExtent, runtime::SystemColors colors = pixeltest::systemColors())
        : DrawTarget(std::move(colors)), m_width(width), m_height(height), m_textExtent(textExtent)
    {
    }

    std::vector<DrawnText> texts;

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void fillRect(const progressbar::Box&, progressbar::Color) override {}
    void setPixel(int, int, progressbar::Color) override {}
    void fillHatch(const progressbar::Box&, const progressbar::HatchPattern&, progressbar::Color) override {}
    void fillPattern(const progressbar::Box&, const runtime::PixelBuffer&) override {}
    progressbar::TextExtent measureText(const std::string&) override { return m_textExtent; }

protected:
    void paintText(const progressbar::Box& box, const std::string& text) override
    {
        texts.push_back({box, text, textColor(), font()});
    }

private:
    int m_width;
    int m_height;
    progressbar::TextExtent m_textExtent;
};
