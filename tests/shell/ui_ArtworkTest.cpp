/*
 * Draws the form's artwork anew for each form test and examines the resulting pixels, sizes and
 * accessible roles. A fixture builds the form on a bare window and then decorates it, in that
 * order because the pictures go onto controls that setupUi creates. The icon test needs no form
 * and asks for the application icon directly. Both kinds of test count distinct colours to tell a
 * drawn picture from a blank one.
 */
#include "ui_frmEssaiMemCpu.h"

#include "Artwork.h"
#include "platform/fake/FakePlatform.h"

#include <QAccessible>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Pictures are drawn, not left blank: many colours and something opaque.
constexpr int kMinimumColours = 4;

// The alpha byte is part of each QRgb, so two pixels that differ in opacity alone count as two
// colours.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(argb.pixel(x, y));
    return int(colours.size());
}

class DecoratedForm : public ::testing::Test {
protected:
    DecoratedForm()
    {
        ui.setupUi(&window);
        artwork::decorate(&window);
    }

    // The monitor on the form asks the platform for priorities and processor times.
    platform::FakePlatform fake;
    // Declared before the window, so the fake is in place when setupUi runs and stays there until
    // the window's controls are gone, members being destroyed in reverse order.
    platform::ScopedPlatform scoped{fake};
    QWidget window;
    Ui::frmEssaiMemCpu ui;
};

} // namespace

TEST_F(DecoratedForm, EveryPictureIsDrawnAtItsControlsSize)
{
    for (QLabel* picture : {ui.Image4, ui.Image3, ui.Image5, ui.Image7, ui.Image1}) {
        SCOPED_TRACE(picture->objectName().toStdString());
        const QPixmap pixmap = picture->pixmap();
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), picture->size());
        // On a screen with ratio 2, a 20 by 20 label needs a pixmap of 40 by 40 device pixels.
        EXPECT_EQ(pixmap.size(), picture->size() * picture->devicePixelRatioF());
        EXPECT_GE(distinctColours(pixmap.toImage()), kMinimumColours);
    }
}

TEST_F(DecoratedForm, BackgroundIsOpaqueOverTheWholeWindow)
{
    const QImage background = ui.Image4->pixmap().toImage();
    for (QPoint at : {QPoint(0, 0), QPoint(background.width() - 1, background.height() - 1), QPoint(258, 200)})
        EXPECT_EQ(qAlpha(background.pixel(at)), 255) << at.x() << "," << at.y();
}

TEST_F(DecoratedForm, HelpButtonShowsItsPictureAndWindowCarriesTheIcon)
{
    ASSERT_FALSE(ui.image2->icon().isNull());
    EXPECT_EQ(ui.image2->iconSize(), ui.image2->size());
    EXPECT_GE(distinctColours(ui.image2->icon().pixmap(ui.image2->size()).toImage()), kMinimumColours);
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST_F(DecoratedForm, PicturesAreGraphicsNamedByTheirToolTips)
{
    for (QLabel* picture : {ui.Image3, ui.Image5, ui.Image1}) {
        SCOPED_TRACE(picture->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Graphic);
        EXPECT_EQ(iface->text(QAccessible::Name), picture->toolTip());
    }
}

TEST(ApplicationIcon, HoldsA16AndA32PixelImageWithCleanEdges)
{
    const QIcon icon = artwork::applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes.size(), 2);
    for (int side : {16, 32}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(sizes.contains(QSize(side, side)));
        // The ratio 1.0 keeps the pixmap at its nominal size on a high-density screen too.
        const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(side, side));
        int opaque = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                EXPECT_TRUE(alpha == 0 || alpha == 255) << x << "," << y; // no blended edge pixels
                opaque += alpha == 255 ? 1 : 0;
            }
        }
        // This asks for more than 85 of the 256 pixels at side 16, and more than 341 of the 1024
        // at side 32.
        EXPECT_GT(opaque, side * side / 3);
        EXPECT_GE(distinctColours(image), 4);
    }
}
