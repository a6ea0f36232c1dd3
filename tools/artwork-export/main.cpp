// Writes the pictures of the Windows front-end's painted controls into src/widgets/pictures/:
//   pelmar-artwork-export <source folder>/src/widgets/pictures
// Runs offscreen; the drift test (tests/widgets) compares what it draws with the files.

#include "ArtworkExport.h"
#include "LiveWindows.h"
#include "widgets/pictures/PictureIndex.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// A failed open needs no test of its own: it leaves the stream in a failed state, the write then
// does nothing, and flush() hands back that state.
bool written(const std::string& path, const QByteArray& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <src/widgets/pictures folder>\n", argv[0]);
        return 2;
    }
    // Qt chooses its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. The windows in turn need the application to exist.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const formtables::LiveWindows live;
    const artworkexport::Export exported = artworkexport::exportArtwork(live.windows());
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = true;
    for (std::size_t a = 0; a < exported.atlases.size(); ++a) {
        // The atlas at position a was drawn for kAtlasDpi[a], so both lists must keep the same
        // order.
        const std::string path = folder + artworkexport::atlasFile(widgets::pictures::kAtlasDpi[a]);
        if (!exported.atlases[a].save(QString::fromStdString(path), "PNG", 0)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            ok = false;
        } else {
            std::printf("%s\n", path.c_str());
        }
    }
    // The call stands left of && so that it runs even when ok is already false: the remaining
    // files are still attempted, and one failure is enough for a failing exit status.
    ok = written(folder + artworkexport::kIndexFile, QByteArray::fromStdString(exported.index)) && ok;
    ok = written(folder + artworkexport::kIconFile, exported.icon) && ok;
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
