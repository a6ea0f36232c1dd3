#pragma once

// The one conversion between the colour type and Qt's, for RGB colours (a system colour
// reference is resolved first, through the table the caller holds).

#include "runtime/Color.h"

#include <QColor>

namespace runtime {

inline QRgb toQRgb(Color color)
{
    return qRgb(color.red(), color.green(), color.blue());
}

inline QColor toQColor(Color color)
{
    return QColor(toQRgb(color));
}

inline Color fromQRgb(QRgb color)
{
    return rgb(qRed(color), qGreen(color), qBlue(color));
}

inline Color fromQColor(const QColor& color)
{
    return fromQRgb(color.rgb());
}

} // namespace runtime
