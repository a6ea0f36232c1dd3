// progressbar-gallery OUT.png: every style of XP_ProgressBar at the positions 0, 25, 50,
// 75 and 100, without and with caption, in the colours of the main window's bars;
// the block styles vertically too. Each bar is a real control, shown by its own copy.

#include "progressbar/ColorMath.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/QtColor.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cstdio>

namespace {

// The text printed beside a row and the colour given to its bars, which may be a plain value or,
// with bit 31 set, a system colour reference.
struct Tint {
    const char* label;
    std::uint32_t color;
};

constexpr std::array<Tint, 4> kTints = {{
    {"RamLibre 0x00C000", 0x00C000},
    {"RamOqp 0x0000FF", 0x0000FF},
    {"Bar, PelmarPBar1 0xEA8847", 0xEA8847},
    {"default: system colour 13", 0x8000000D},
}};
constexpr std::array<int, 5> kPositions = {0, 25, 50, 75, 100};
// Indexed by the Scrolling value, so the order matters. The page is laid out for two columns of
// five; an eleventh name would fall into a third column, beyond the page's width.
constexpr std::array<const char*, 10> kStyleNames = {"Blocks", "Smooth", "Marquee", "Flat",    "Etched",
                                                     "Shaded", "Dark",   "Hatched", "Picture", "Glossy"};
// Matches the hatch styles 0 to 5.
constexpr int kHatchPatterns = 6;

constexpr int kMargin = 12;
constexpr int kBarWidth = 120;
constexpr int kBarHeight = 17;
constexpr int kColumnGap = 8;
constexpr int kRowHeight = kBarHeight + 5;
constexpr int kLabelWidth = 300;
constexpr int kHeaderHeight = 22;
constexpr int kStylesPerColumn = 5;
// Each tint takes two rows, without and with caption: 4 * 2 = 8.
constexpr int kRowsPerStyle = int(kTints.size()) * 2;
// 22 + 8 * 22 + 10 = 208 pixels for one horizontal style.
constexpr int kBlockHeight = kHeaderHeight + kRowsPerStyle * kRowHeight + 10;
// 300 + 5 * (120 + 8) + 24 = 964 pixels.
constexpr int kColumnWidth = kLabelWidth + int(kPositions.size()) * (kBarWidth + kColumnGap) + 24;
constexpr int kVerticalWidth = 22;
constexpr int kVerticalHeight = 90;
constexpr int kVerticalGap = 5;
// The 16 is the strip for the tint labels between heading and bars; drawVerticalStyle uses the
// same number, so both must change together. The sum is 142.
constexpr int kVerticalBlockHeight = kHeaderHeight + 16 + kVerticalHeight + 14;
constexpr int kVerticalStyles = 3;
constexpr int kTitleHeight = 30;

// The picture style's tile: a small brick pattern in shades of the bar's (resolved) colour.
QImage brickTile(runtime::Color color)
{
    const runtime::Color mortar = progressbar::LightenColor(color, 200);
    const runtime::Color brick = progressbar::LightenColor(color, 60);
    QImage tile(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x) {
            // Rows 2 and 5 are horizontal joints. The vertical joint is at column 0 in the upper
            // course and at column 4 in the lower one, half a tile apart, so the repeated tile
            // looks like staggered bricks.
            const bool joint = y % 3 == 2 || x == (y < 3 ? 0 : 4);
            tile.setPixel(x, y, runtime::toQRgb(joint ? mortar : brick));
        }
    return tile;
}

void drawBar(QPainter& page, int x, int y, int width, int height, int style, int orientation, std::uint32_t color,
             bool caption, int position, int brushStyle)
{
    // A new control for each picture keeps settings from carrying over from one bar to the next.
    XP_ProgressBar bar;
    bar.ReleaseSurface();
    bar.resize(width, height);
    bar.setHdc(nullptr);
    bar.setColor(color);
    bar.setBrushStyle(brushStyle);
    // Follows setColor because the tile is built from the colour read back from the bar, where a
    // system colour reference has already been resolved.
    bar.setImage(brickTile(runtime::Color(bar.Color())));
    bar.setOrientation(orientation);
    bar.setShowText(caption);
    bar.setScrolling(style);
    bar.setValue(position);
    bar.pDraw(page, 0, 0, width, height, x, y);
}

void drawHorizontalStyle(QPainter& page, int left, int top, int style)
{
    page.setFont(QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    page.drawText(left, top + 15, QStringLiteral("%1  %2").arg(style).arg(QLatin1String(kStyleNames[style])));
    page.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The headings use the same x formula as the bars below, so a change to one must be made to
    // the other.
    for (std::size_t p = 0; p < kPositions.size(); ++p)
        page.drawText(left + kLabelWidth + int(p) * (kBarWidth + kColumnGap), top + 15,
                      QStringLiteral("position %1").arg(kPositions[p]));
    int row = 0;
    for (const Tint& tint : kTints) {
        for (const bool caption : {false, true}) {
            const int y = top + kHeaderHeight + row * kRowHeight;
            // Eight rows run through the six patterns as 0 to 5, then 0 and 1, so each pattern
            // appears at least once. Every style receives the number, but only the hatched style's
            // label names it.
            const int brushStyle = row % kHatchPatterns;
            QString label = QString::fromLatin1(tint.label) + (caption ? QStringLiteral(", caption") : QString());
            if (style == progressbar::kHatched)
                label += QStringLiteral(", BrushStyle %1").arg(brushStyle);
            // The text's baseline, 13 pixels below the top of the 17-pixel bar.
            page.drawText(left, y + 13, label);
            for (std::size_t p = 0; p < kPositions.size(); ++p)
                drawBar(page, left + kLabelWidth + int(p) * (kBarWidth + kColumnGap), y, kBarWidth, kBarHeight, style,
                        progressbar::kHorizontal, tint.color, caption, kPositions[p], brushStyle);
            ++row;
        }
    }
}

void drawVerticalStyle(QPainter& page, int left, int top, int style)
{
    page.setFont(QFont(QStringLiteral("Liberation Sans"), 11, QFont::Bold));
    page.drawText(left, top + 15,
                  QStringLiteral("%1  %2, vertical (Orientation 1): per colour, positions 0 to 100 without, then with "
                                 "caption")
                      .arg(style)
                      .arg(QLatin1String(kStyleNames[style])));
    page.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // All bars of a style stand in one strip: per tint 10 bars of 22 + 5 pixels and a gap of 15
    // make 285, so four tints take 1140 of the page's 1952 pixels. The strip therefore runs across
    // both columns above it.
    int x = left;
    for (const Tint& tint : kTints) {
        page.drawText(x, top + kHeaderHeight + 10, QString::fromLatin1(tint.label));
        for (const bool caption : {false, true})
            for (const int position : kPositions) {
                drawBar(page, x, top + kHeaderHeight + 16, kVerticalWidth, kVerticalHeight, style, 1, tint.color,
                        caption, position, 0);
                x += kVerticalWidth + kVerticalGap;
            }
        // Widens the space after a tint's ten bars, so the colour groups stand apart.
        x += 3 * kVerticalGap;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to happen before QApplication is constructed, which is when Qt picks its platform
    // plugin. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // nothing is shown
    QApplication app(argc, argv);
    // Checked after QApplication is constructed because that removes the options Qt itself
    // recognises from argc and argv, leaving the program name and the output path. Wrong usage
    // exits with 2, a failed write with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: progressbar-gallery OUT.png\n");
        return 2;
    }
    const int width = kMargin * 2 + 2 * kColumnWidth;
    // 24 + 30 + 5 * 208 + 3 * 142 = 1520 pixels: the horizontal blocks, then the vertical ones
    // below them.
    const int height = kMargin * 2 + kTitleHeight + kStylesPerColumn * kBlockHeight
        + kVerticalStyles * kVerticalBlockHeight;
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    painter.drawText(kMargin, kMargin + 18, QStringLiteral("XP_ProgressBar: the ten drawing styles (Scrolling 0 to 9)"));
    const int top = kMargin + kTitleHeight;
    // Styles fill the left column first: style 7 goes to column 1, row 2, at x = 12 + 964 = 976
    // and y = 42 + 2 * 208 = 458.
    for (int style = 0; style < int(kStyleNames.size()); ++style)
        drawHorizontalStyle(painter, kMargin + (style / kStylesPerColumn) * kColumnWidth,
                            top + (style % kStylesPerColumn) * kBlockHeight, style);
    for (int style = 0; style < kVerticalStyles; ++style)
        drawVerticalStyle(painter, kMargin, top + kStylesPerColumn * kBlockHeight + style * kVerticalBlockHeight,
                          style);
    // Painting is finished before the image is read for saving.
    painter.end();
    if (!page.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "progressbar-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
