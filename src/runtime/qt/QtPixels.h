#pragma once

// A pixel buffer seen as a Qt image, and an image copied into one. Both layouts are the
// same 32-bit words, so the views share the pixels.

#include "runtime/PixelBuffer.h"

#include <QImage>

#include <algorithm>

namespace runtime {

// A read-only view of the pixels, valid while the buffer lives unchanged in size; null for
// an empty buffer.
inline QImage imageOf(const PixelBuffer& pixels)
{
    if (pixels.isNull())
        return {};
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), pixels.width(), pixels.height(),
                 qsizetype(pixels.bytesPerLine()), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixels.ratio());
    return image;
}

// A view a painter can draw into, writing the buffer's own pixels.
inline QImage paintableImageOf(PixelBuffer& pixels)
{
    if (pixels.isNull())
        return {};
    QImage image(reinterpret_cast<uchar*>(pixels.data()), pixels.width(), pixels.height(),
                 qsizetype(pixels.bytesPerLine()), QImage::Format_RGB32);
    image.setDevicePixelRatio(pixels.ratio());
    return image;
}

// The image's pixels as RGB32 (alpha dropped as Qt drops it), at its device-pixel ratio.
inline PixelBuffer pixelsOf(const QImage& image)
{
    if (image.isNull())
        return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    PixelBuffer pixels(rgb.width(), rgb.height(), rgb.devicePixelRatio());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::copy(from, from + rgb.width(), pixels.row(y));
    }
    return pixels;
}

} // namespace runtime
