/*
 * Checks how fonts and pictures are turned into text and read back. The round-trip tests write a
 * value and parse the result, while the others feed hand-written text to the readers to fix what
 * they accept. Bad input is reported through the return value: an empty optional for a font, a
 * null image for a picture.
 */
#include "progressbar/BarPersistence.h"

#include <QFontInfo>

#include <gtest/gtest.h>

using namespace progressbar;

namespace {

TEST(ProgressBarPersistence, DefaultFontIsArial825WithAMetricCompatibleStandIn)
{
    const QFont font = defaultFont();
    EXPECT_EQ(font.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 8.25);
    // QFontInfo reports the face the system really matched, whereas QFont::family() just repeats
    // the requested name.
    const QString face = QFontInfo(font).family();
    EXPECT_TRUE(face == QStringLiteral("Arial") || face == QStringLiteral("Liberation Sans")) << face.toStdString();
}

TEST(ProgressBarPersistence, FontTextRoundTrips)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(10.5);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikeOut(true);
    // The fields are family, point size, weight, italic, underline and strikeout. A set flag is
    // written as -1.
    EXPECT_EQ(fontToText(font), "Liberation Serif,10.5,700,-1,0,-1");
    const auto back = fontFromText(fontToText(font));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->family(), font.family());
    EXPECT_DOUBLE_EQ(back->pointSizeF(), 10.5);
    EXPECT_TRUE(back->bold());
    EXPECT_TRUE(back->italic());
    EXPECT_FALSE(back->underline());
    EXPECT_TRUE(back->strikeOut());
}

TEST(ProgressBarPersistence, FontTextReadsWeightsAndFlagsAsSaved)
{
    const auto saved = fontFromText("Arial,8.25,0,0,0,0");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(saved->pointSizeF(), 8.25);
    EXPECT_FALSE(saved->bold());
    // Bold begins at weight 600, and a flag of 1 reads as set just like the written -1.
    EXPECT_TRUE(fontFromText("Arial,9,600,1,0,0")->bold());
    EXPECT_FALSE(fontFromText("Arial,9,599,0,0,0")->bold());
    EXPECT_TRUE(fontFromText("Arial,9,400,1,0,0")->italic());
    // A family may contain commas, so the five fields after it have to be told apart from the end
    // of the text.
    EXPECT_EQ(fontFromText("Face, with comma,9,400,0,0,0")->family(), QStringLiteral("Face, with comma"));
}

TEST(ProgressBarPersistence, DamagedFontTextIsRefused)
{
    // Covers missing fields, an empty family, sizes that are not numbers or are out of range, and
    // a weight or flag that is not a number.
    for (const char* text : {"", "Arial", "Arial,8.25", ",8.25,400,0,0,0", "Arial,big,400,0,0,0", "Arial,0,400,0,0,0",
                             "Arial,-3,400,0,0,0", "Arial,99999,400,0,0,0", "Arial,8.25,heavy,0,0,0",
                             "Arial,8.25,400,0,x,0"})
        EXPECT_FALSE(fontFromText(text).has_value()) << '"' << text << '"';
}

TEST(ProgressBarPersistence, PictureTextRoundTripsAndEmptyIsNoPicture)
{
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    // One odd pixel in the last corner makes a flipped or flatly filled result fail.
    picture.setPixel(2, 1, qRgb(200, 100, 0));
    const QImage back = imageFromText(imageToText(picture));
    ASSERT_FALSE(back.isNull());
    // The picture read back may have another pixel format, so it is converted before the
    // comparison.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(imageToText(QImage()), "");
    EXPECT_TRUE(imageFromText("").isNull());
    EXPECT_TRUE(imageFromText("not a picture at all").isNull());
}

} // namespace
