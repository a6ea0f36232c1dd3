#pragma once

// Where each picture of the program's artwork lies in the atlases pictures-96.png,
// pictures-144.png and pictures-192.png (one per DPI of kAtlasDpi), with what a painted
// control needs beside its picture. The atlases and the index (PictureIndex.cpp) are written
// together by tools/artwork-export from the Qt artwork: neither is edited by hand.

#include <cstdint>
#include <span>

namespace widgets::pictures {

inline constexpr unsigned kAtlasDpi[] = {96, 144, 192};
inline constexpr std::size_t kAtlasCount = std::size(kAtlasDpi);

// A logical length at `dpi`, rounded as MulDiv(length, dpi, 96) rounds it.
constexpr int deviceLength(int logical, unsigned dpi)
{
    return int((std::int64_t(logical) * dpi + 48) / 96);
}

// The looks of a picture button; the other controls have Normal (and a framed panel Disabled).
enum class Look : std::uint8_t { Normal, Hover, Pressed, Disabled };

struct Place {
    std::uint16_t x, y;
};

// The picture of control `name` of window `form` in `look`: `width` x `height` logical
// pixels, at each atlas deviceLength() of them, from `places[atlas]`. `caption`: the face of
// a picture button that draws its caption over it (a button with a picture of its own shows
// the picture alone).
struct Picture {
    const char* form;
    const char* name;
    Look look;
    bool caption;
    std::uint16_t width, height;
    Place places[kAtlasCount];
};

// A framed panel's title: its card starts `cardTop` logical pixels down (the strip above
// is not the panel's), its title sits in the rectangle given, left-aligned and vertically
// centred.
struct Frame {
    const char* form;
    const char* name;
    int cardTop;
    int titleLeft, titleTop, titleWidth, titleHeight;
};

// The application icon `side` pixels square, in the first atlas.
struct Icon {
    int side;
    Place place;
};

// The colours of the texts drawn over the pictures, 0x00RRGGBB.
struct TextColours {
    std::uint32_t caption, captionDisabled; // a picture button's caption
    std::uint32_t title, titleDisabled;     // a framed panel's title
    std::uint32_t focus, focusPicture;      // the focus ring inside a face, round a picture
};

std::span<const Picture> allPictures();
std::span<const Frame> allFrames();
std::span<const Icon> allIcons();
const TextColours& textColours();

} // namespace widgets::pictures
