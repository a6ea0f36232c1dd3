#pragma once

// Renders every picture the Windows front-end's painted controls show, from the Qt artwork
// and the program's Qt windows as they are made, into the files of src/widgets/pictures/:
// one atlas per DPI of widgets::pictures::kAtlasDpi, their index and the icon file.

#include <QByteArray>
#include <QImage>

#include <string>
#include <vector>

class QWidget;

namespace artworkexport {

struct Export {
    std::vector<QImage> atlases; // premultiplied, one per kAtlasDpi
    std::string index;           // the source of PictureIndex.cpp
    QByteArray icon;             // pelmar-free.ico
};

// `windows`: the program's windows in the order of forms::allForms().
Export exportArtwork(const std::vector<QWidget*>& windows);

// The file name of the atlas at `dpi`, in src/widgets/pictures/.
std::string atlasFile(unsigned dpi);
inline constexpr const char* kIndexFile = "PictureIndex.cpp";
inline constexpr const char* kIconFile = "pelmar-free.ico";

} // namespace artworkexport
