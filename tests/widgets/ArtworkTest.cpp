/*
 * Builds a bare window with the named picture labels and the help button of the main form, lets
 * the artwork code decorate it, and inspects the resulting pixels. Decoration happens in the
 * fixture's constructor, so a test starts with the pictures in place although the window has never
 * been shown. The checks cover size, variety of colours, opacity and the release of pictures while
 * the window is hidden. The application icon is tested apart, without a window.
 */
#include "widgets/Artwork.h"
#include "widgets/ButtonPlus.h"

#include <QImage>
#include <QLabel>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Pictures are drawn, not left blank: many colours and something opaque.
constexpr int kMinimumColours = 4;

// Converts first, so that pixels of any source format compare as plain ARGB values. Alpha is part
// of the value, so one colour at two opacities counts twice.
int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            colours.insert(argb.pixel(x, y));
    return int(colours.size());
}

// The picture controls of the main window, by name, at their places on its form.
struct PictureRow {
    const char* name;
    QRect geometry;
};

const PictureRow kPictures[] = {
    {"Image4", {0, 0, 517, 327}},
    {"Image1", {0, 0, 32, 32}},
    {"Image3", {302, 144, 182, 88}},
    {"Image7", {10, 32, 34, 34}},
    {"Image5", {10, 122, 144, 108}},
};

class DecoratedWindow : public ::testing::Test {
protected:
    DecoratedWindow()
    {
        for (const PictureRow& row : kPictures) {
            auto* label = new QLabel(&window);
            label->setObjectName(QLatin1String(row.name));
            label->setGeometry(row.geometry);
            pictures[row.name] = label;
        }
        image2 = new ButtonPlus(&window);
        image2->setObjectName(QStringLiteral("image2"));
        image2->setGeometry(8, 45, 20, 20);
        // Has to come last: it receives nothing but the window, so the labels and the button must
        // already be there with their names and sizes.
        artwork::decorate(&window);
    }

    // Throws for a name missing from kPictures, which fails the test instead of handing out a null
    // label.
    QLabel* named(const char* name) { return pictures.at(name); }

    // Owns the labels and the button as their Qt parent. The pointers kept below are plain
    // references and must not be deleted.
    QWidget window;
    std::map<std::string, QLabel*> pictures;
    ButtonPlus* image2 = nullptr;
};

} // namespace

TEST_F(DecoratedWindow, EveryPictureIsDrawnAtItsControlsSize)
{
    for (QLabel* picture : {named("Image4"), named("Image3"), named("Image5"), named("Image7"), named("Image1")}) {
        SCOPED_TRACE(picture->objectName().toStdString());
        const QPixmap pixmap = picture->pixmap();
        ASSERT_FALSE(pixmap.isNull());
        // The logical size has to match the label, while the next check wants the real pixels: at
        // a ratio of 1.5, a 32 by 32 label needs 48 by 48.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), picture->size());
        EXPECT_EQ(pixmap.size(), picture->size() * picture->devicePixelRatioF());
        EXPECT_GE(distinctColours(pixmap.toImage()), kMinimumColours);
    }
}

TEST_F(DecoratedWindow, PicturesAreLetGoWhileTheWindowIsHiddenAndTheSameOnceItShowsAgain)
{
    const char* const names[] = {"Image4", "Image3", "Image5", "Image7", "Image1"};
    std::map<std::string, QImage> drawn;
    // Taken before the first show, as the reference that both later showings are compared with.
    for (const char* name : names)
        drawn[name] = named(name)->pixmap().toImage();
    window.show();
    for (const char* name : names)
        EXPECT_EQ(named(name)->pixmap().toImage(), drawn[name]) << name << " shown";
    window.hide();
    // Hiding frees the pixmaps, so code that needs a picture must not count on the label while the
    // window is hidden.
    for (const char* name : names)
        EXPECT_TRUE(named(name)->pixmap().isNull()) << name << " hidden";
    window.show();
    for (const char* name : names)
        EXPECT_EQ(named(name)->pixmap().toImage(), drawn[name]) << name << " shown again";
}

TEST_F(DecoratedWindow, BackgroundIsOpaqueOverTheWholeWindow)
{
    const QImage background = named("Image4")->pixmap().toImage();
    // Samples two opposite corners and a point inside. At a ratio of 1 the far corner is (516,
    // 326).
    for (QPoint at : {QPoint(0, 0), QPoint(background.width() - 1, background.height() - 1), QPoint(258, 200)})
        EXPECT_EQ(qAlpha(background.pixel(at)), 255) << at.x() << "," << at.y();
}

TEST_F(DecoratedWindow, HelpButtonShowsItsPictureAndWindowCarriesTheIcon)
{
    ASSERT_FALSE(image2->icon().isNull());
    EXPECT_EQ(image2->iconSize(), image2->size());
    EXPECT_GE(distinctColours(image2->icon().pixmap(image2->size()).toImage()), kMinimumColours);
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST(ApplicationIcon, HoldsA16AndA32PixelImageWithCleanEdges)
{
    const QIcon icon = artwork::applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes.size(), 2);
    for (int side : {16, 32}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(sizes.contains(QSize(side, side)));
        // The ratio of 1.0 keeps a high-density screen from enlarging the image, so its size stays
        // equal to side.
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
        // Integer division gives 85 for side 16 and 341 for side 32, so at least 86 or 342 opaque
        // pixels are needed.
        EXPECT_GT(opaque, side * side / 3);
        EXPECT_GE(distinctColours(image), 4);
    }
}
