// The decoder reads what Qt writes, as Qt reads it: each image format Qt saves (so every
// colour type and the compressed blocks zlib makes), pixel for pixel.

#include "runtime/Base64.h"
#include "runtime/Png.h"
#include "runtime/qt/QtPixels.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Every channel, alpha included, changes at its own rate, so swapped channels or shifted rows show
// up: the pixel at x 1, y 0 has red 37, green 1, blue 5 and alpha 4. The width of 67 is no
// multiple of 8, so one-bit rows end in a partly used byte.
QImage pattern(QImage::Format format)
{
    QImage image(67, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba((x * 37) % 256, (y * 11 + x) % 256, (x ^ y) * 5 % 256, (x * 4 + y * 9) % 256));
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither);
    return image.convertToFormat(format);
}

std::vector<std::uint8_t> pngOf(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(quality);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(writer.write(image));
    return {bytes.begin(), bytes.end()};
}

// Reads each pixel as one 32-bit word, so the image must have a 32-bit format. Going row by row
// through constScanLine leaves out any padding between rows.
std::vector<std::uint32_t> wordsOf(const QImage& image)
{
    std::vector<std::uint32_t> words;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        words.insert(words.end(), row, row + image.width());
    }
    return words;
}

// Takes the buffer as width times height words without gaps. Both factors are widened first, so
// the product is not computed in int.
std::vector<std::uint32_t> wordsOf(const runtime::PixelBuffer& pixels)
{
    return {pixels.data(), pixels.data() + std::size_t(pixels.width()) * std::size_t(pixels.height())};
}

} // namespace

TEST(QtPng, DecodesWhatQtWritesAsQtReadsIt)
{
    const QImage::Format formats[] = {QImage::Format_Mono,     QImage::Format_Indexed8, QImage::Format_Grayscale8,
                                      QImage::Format_Grayscale16, QImage::Format_RGB888, QImage::Format_RGB32,
                                      QImage::Format_ARGB32,   QImage::Format_RGBA64};
    for (QImage::Format format : formats) {
        for (int quality : {0, 50, 100}) { // fastest to smallest, and no compression at all
            SCOPED_TRACE(testing::Message() << "format " << int(format) << ", quality " << quality);
            const std::vector<std::uint8_t> file = pngOf(pattern(format), quality);
            // The reference is the file as Qt reads it back, not the pattern, so whatever saving
            // does to the pixels or the format is the same for both decoders.
            const QImage read = QImage::fromData(QByteArray(reinterpret_cast<const char*>(file.data()),
                                                            qsizetype(file.size())), "PNG");
            ASSERT_FALSE(read.isNull());

            const runtime::PngImage opaque = runtime::decodePng(file, runtime::PngAlpha::Dropped);
            ASSERT_EQ(opaque.error, runtime::PngError::None);
            EXPECT_EQ(wordsOf(opaque.pixels), wordsOf(runtime::pixelsOf(read)));

            // Qt multiplies 16-bit samples before it rounds them to 8 bits, the decoder after:
            // there a channel may be one step apart.
            const int tolerance = format == QImage::Format_RGBA64 ? 1 : 0;
            // Without a second argument the decoder's result is held against Qt's premultiplied
            // pixels, the first comparison having covered dropped alpha.
            const std::vector<std::uint32_t> blended = wordsOf(runtime::decodePng(file).pixels);
            const std::vector<std::uint32_t> qt = wordsOf(read.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            // Must stop the test on a mismatch, since the loop below indexes blended up to the
            // size of qt.
            ASSERT_EQ(blended.size(), qt.size());
            int worst = 0;
            // Keeps only the largest difference, so a bad decode gives one failure instead of one
            // for each channel. The shift binds before the mask: 0x80402010 >> 8 & 0xFF is 0x20.
            for (std::size_t i = 0; i < qt.size(); ++i)
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int(blended[i] >> shift & 0xFF) - int(qt[i] >> shift & 0xFF)));
            EXPECT_LE(worst, tolerance);
        }
    }
}

TEST(QtPng, ABagsPictureReadsAsTheQtBarsReadIt)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pattern(QImage::Format_ARGB32).save(&buffer, "PNG");
    // Covers both Base64 alphabets, padding in mid-text and stray characters. In the last text the
    // blanks go in at 3 after the line break went in at 40, so the break ends up at 42.
    for (const QByteArray& text : {png.toBase64(), png.toBase64(QByteArray::Base64UrlEncoding), QByteArray("TQ==TWFu\n*x"),
                                   png.toBase64().insert(40, "\r\n=").insert(3, "  ")}) {
        const std::string chars = text.toStdString();
        const std::vector<std::uint8_t> decoded = runtime::decodeBase64(chars);
        const QByteArray qt = QByteArray::fromBase64(text);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(decoded.data()), qsizetype(decoded.size())), qt);
        // The third text decodes to a few bytes that are no PNG, so this also compares what both
        // sides give for an unreadable picture.
        EXPECT_EQ(wordsOf(runtime::pictureOfBagText(chars)), wordsOf(runtime::pixelsOf(QImage::fromData(qt, "PNG"))));
    }
}
