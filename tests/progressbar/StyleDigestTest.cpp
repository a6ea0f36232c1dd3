/*
 * Composes bars of one fixed size, position and colour and compares a hash of all their pixels
 * with committed values, so a changed style shows as a mismatch, though not at which pixel.
 */
#include "StyleDigests.h"
#include "TestBar.h"

#include "runtime/Png.h"

#include <gtest/gtest.h>

namespace {

TEST(StyleDigest, EveryStyleWithoutCaptionComposesToItsCommittedPicture)
{
    for (const auto& [style, expected] : styledigest::expected()) {
        TestBar bar(styledigest::kWidth, styledigest::kHeight, style, styledigest::kPosition,
                    progressbar::Color(styledigest::kColor), pixeltest::systemColors(styledigest::systemColors()));
        bar.state.brushStyle = 2;
        bar.draw();
        EXPECT_EQ(styledigest::digest(bar.surface.pixels()), expected) << "Scrolling " << style;
    }
}

TEST(StyleDigest, ThePictureStyleDrawsTheTileOfTheBagsEntry)
{
    TestBar bar(styledigest::kWidth, styledigest::kHeight, progressbar::kPicture, styledigest::kPosition,
                progressbar::Color(styledigest::kColor), pixeltest::systemColors(styledigest::systemColors()));
    bar.state.image = runtime::pictureOfBagText(styledigest::kCheckerPicture);
    // Checked before drawing, so that a wrongly decoded picture can be told from a wrongly tiled
    // one.
    EXPECT_EQ(bar.state.image, pixeltest::checkerTile());
    bar.draw();
    EXPECT_EQ(styledigest::digest(bar.surface.pixels()), styledigest::kCheckerPictureDigest);
}

} // namespace
