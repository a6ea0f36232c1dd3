/*
 * Turns a picture into base64 text of its PNG bytes and back, encoding and decoding through a
 * QBuffer in memory.
 */
#include "PictureEntry.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace progressbar {

std::string imageToText(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

QImage imageFromText(const std::string& text)
{
    if (text.empty())
        return {};
    QByteArray png = QByteArray::fromBase64(QByteArray::fromStdString(text));
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    // read() returns a null image when decoding fails, the same result as for empty text.
    return reader.read();
}

} // namespace progressbar
