/*
 * Checks that Color's 0x00BBGGRR and Qt's red, green, blue order convert both ways, 0x00FF8040
 * having red 0x40, and that fromQRgb drops alpha.
 */
#include "runtime/qt/QtColor.h"

#include <gtest/gtest.h>

using runtime::Color;

namespace {

TEST(QtColor, ConversionKeepsTheChannelsBothWays)
{
    EXPECT_EQ(runtime::toQColor(Color(0x00FF8040)), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(runtime::toQRgb(Color(0x00FF8040)), qRgb(0x40, 0x80, 0xFF));
    EXPECT_EQ(runtime::fromQColor(QColor(0x40, 0x80, 0xFF)), Color(0x00FF8040));
    EXPECT_EQ(runtime::fromQRgb(qRgba(0x40, 0x80, 0xFF, 0x10)), Color(0x00FF8040));
}

} // namespace
