// The pictures built into the Windows front-end are the ones the Qt artwork draws today:
// the atlases pixel for pixel, their index and the icon file byte for byte.

#include "ArtworkExport.h"
#include "LiveWindows.h"
#include "widgets/Artwork.h"
#include "widgets/pictures/PictureIndex.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

const std::string kPictures = PELMAR_SOURCE_DIR "/src/widgets/pictures/";
const char* const kHowTo = "build/tools/pelmar-artwork-export src/widgets/pictures writes them again";

// A file that can't be opened gives an empty array, so a missing picture file shows up as a
// difference in the comparison.
QByteArray fileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(PicturesDrift, TheCommittedPicturesAreTheOnesTheArtworkDraws)
{
    const formtables::LiveWindows live;
    const artworkexport::Export drawn = artworkexport::exportArtwork(live.windows());
    // Stops here on a mismatch, because the loop uses the same index for the drawn atlases and for
    // kAtlasDpi.
    ASSERT_EQ(drawn.atlases.size(), widgets::pictures::kAtlasCount);
    for (std::size_t a = 0; a < drawn.atlases.size(); ++a) {
        const std::string file = kPictures + artworkexport::atlasFile(widgets::pictures::kAtlasDpi[a]);
        const QImage committed(QString::fromStdString(file));
        // The exporter draws premultiplied images and the PNG loads in a format of its own, so
        // both are brought to one format before comparing. A file that fails to load is a null
        // image and differs too.
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32), drawn.atlases[a].convertToFormat(QImage::Format_ARGB32))
            << file << " has drifted from the artwork: " << kHowTo;
    }
    EXPECT_EQ(fileBytes(kPictures + artworkexport::kIndexFile).toStdString(), drawn.index)
        << artworkexport::kIndexFile << " has drifted: " << kHowTo;
    EXPECT_EQ(fileBytes(kPictures + artworkexport::kIconFile), drawn.icon)
        << artworkexport::kIconFile << " has drifted: " << kHowTo;
}

TEST(PicturesDrift, TheIconFileHoldsTheIconAtEachSide)
{
    QImageReader reader(QString::fromStdString(kPictures + artworkexport::kIconFile), "ico");
    std::vector<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // Stops at the first unreadable image, since the checks after it need its pixels.
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        sides.push_back(image.width());
        EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32),
                  artwork::iconImage(image.width()).convertToFormat(QImage::Format_ARGB32))
            << image.width();
    }
    // Compared as a sequence: a side that is absent, added or out of the exporter's order fails.
    EXPECT_EQ(sides, (std::vector<int>{16, 20, 24, 32, 48, 256}));
}
