// The picture entry read without Qt (the Windows bar's) gives the pixels the Qt bar draws
// from the same entry.
#include "progressbar/PictureText.h"
#include "progressbar/qt/PictureEntry.h"
#include "runtime/qt/QtPixels.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Each pixel differs from its neighbours in colour, and alpha falls from 255 to 15 without
// reaching 0. Only a format with an alpha channel keeps the alpha. The odd width makes row padding
// matter in the narrower formats.
QImage picture(QImage::Format format)
{
    QImage image(5, 3, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(40 * x, 90 * y, 200 - 30 * x, 255 - 60 * x));
    return image;
}

TEST(PictureEntry, ThePlainReadingGivesThePixelsQtDrawsFromTheEntry)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8,
                                        QImage::Format_RGB888}) {
        const std::string text = progressbar::imageToText(picture(format));
        // Without this, two null pictures could compare equal and the test would pass on nothing.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(progressbar::pictureFromText(text), runtime::pixelsOf(progressbar::imageFromText(text)))
            << "format " << int(format);
    }
}

TEST(PictureEntry, AnUnreadableEntryIsNoPictureForEither)
{
    // The third entry is valid Base64 but holds only a PNG signature.
    for (const char* text : {"", "!!!", "iVBORw0KGgo=", "aGVsbG8="}) {
        EXPECT_TRUE(progressbar::pictureFromText(text).isNull()) << text;
        EXPECT_TRUE(progressbar::imageFromText(text).isNull()) << text;
    }
}

} // namespace
