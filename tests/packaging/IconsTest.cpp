// The icons the build writes for the desktop's icon theme.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Both placeholders are replaced in one pass, so nothing in the folder name can be taken for the
// second one.
QString iconPath(const QString& folder, const char* suffix)
{
    return QStringLiteral(PELMAR_ICON_DIR "/hicolor/%1/apps/" PELMAR_APP_ID ".%2").arg(folder, QLatin1String(suffix));
}

// A file that is missing or unreadable gives a null image, and converting that leaves it null, so
// the caller can still test for it.
QImage pngIcon(int side)
{
    return QImage(iconPath(QStringLiteral("%1x%1").arg(side), "png")).convertToFormat(QImage::Format_ARGB32);
}

class IconSizes : public ::testing::TestWithParam<int> {};

TEST_P(IconSizes, EachSizeIsASquareOfThatSizeWithTheChipInTheMiddleAndClearCorners)
{
    const int side = GetParam();
    const QImage icon = pngIcon(side);
    ASSERT_FALSE(icon.isNull()) << "no icon of " << side << " px";
    EXPECT_EQ(icon.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(side - 1, side - 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(side / 2, side / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconSizes, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

TEST(ScalableIcon, DrawsTheSamePictureAsTheLargestBitmap)
{
    QSvgRenderer svg(iconPath(QStringLiteral("scalable"), "svg"));
    ASSERT_TRUE(svg.isValid());
    const QImage bitmap = pngIcon(256);
    QImage drawn(bitmap.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this, whatever the drawing leaves uncovered would
    // be compared as noise.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();

    // Antialiased edges may differ a little; the picture itself must not.
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = bitmap.pixel(x, y);
            // One channel that is off by more than 48 of 255 is enough to count the pixel, and it
            // counts once.
            if (std::abs(qAlpha(a) - qAlpha(b)) > 48 || std::abs(qRed(a) - qRed(b)) > 48
                || std::abs(qGreen(a) - qGreen(b)) > 48 || std::abs(qBlue(a) - qBlue(b)) > 48)
                ++different;
        }
    // For 256 x 256 pixels the bound is 65536 / 100 = 655, so at most 654 may differ.
    EXPECT_LT(different, drawn.width() * drawn.height() / 100) << different << " pixels differ";
}

} // namespace
