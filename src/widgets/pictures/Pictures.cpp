/*
 * Serves pictures and icons at a wanted size: the index gives the place, cut copies the pixels out
 * of an atlas, and resampled fits them to the request. Decoded atlases are shared between calls
 * under one mutex, and releaseAtlases may drop them at any time, since callers receive pixels of
 * their own. An unknown name, a failed decode or a bad size ends in an empty buffer, which passes
 * through resampled unchanged.
 */
#include "Pictures.h"

#include "Atlases.h"
#include "runtime/Png.h"

#include <array>
#include <cmath>
#include <mutex>
#include <vector>

namespace widgets::pictures {

namespace {

// Each atlas decoded on first use and kept until releaseAtlases().
std::mutex g_atlasLock;
std::array<runtime::PixelBuffer, kAtlasCount> g_atlases;

// A copy of `width` x `height` pixels of atlas `index` from `place`.
runtime::PixelBuffer cut(std::size_t index, Place place, int width, int height)
{
    // Held through decoding and copying, so releaseAtlases cannot clear the atlas while its rows
    // are read.
    const std::lock_guard<std::mutex> lock(g_atlasLock);
    runtime::PixelBuffer& from = g_atlases[index];
    // A failed decode leaves the entry null, so the next call tries again.
    if (from.isNull())
        from = runtime::decodePng(atlasBytes(index)).pixels;
    if (from.isNull() || place.x + width > from.width() || place.y + height > from.height())
        return {};
    runtime::PixelBuffer out(width, height, 1, 0);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = from.row(place.y + y) + place.x;
        std::copy(row, row + width, out.row(y));
    }
    return out;
}

// The atlas to draw `dpi` from: its own, else the next larger, else the largest.
std::size_t atlasFor(unsigned dpi)
{
    // Needs kAtlasDpi in ascending order: 120 takes the 144 atlas, and 240 enlarges the one of
    // 192.
    for (std::size_t a = 0; a < kAtlasCount; ++a)
        if (kAtlasDpi[a] >= dpi)
            return a;
    return kAtlasCount - 1;
}

// For each pixel of a line `to` long, the source pixels under it and their weights.
struct Tap {
    int source;
    float weight;
};
// Weights are shares of covered length and add up to about 1. From 3 pixels to 2, the first takes
// source 0 at 2/3 and source 1 at 1/3. The length `to` must be above zero.
std::vector<std::vector<Tap>> tapsOf(int from, int to)
{
    auto taps = std::vector<std::vector<Tap>>(std::size_t(to));
    const double scale = double(from) / to;
    for (int d = 0; d < to; ++d) {
        const double a = d * scale;
        const double b = (d + 1) * scale;
        // The bound on `from` stops a last edge that rounding pushed past the end.
        for (int s = int(std::floor(a)); s < int(std::ceil(b)) && s < from; ++s) {
            const double overlap = std::min(b, s + 1.0) - std::max(a, double(s));
            if (overlap > 0)
                taps[std::size_t(d)].push_back({s, float(overlap / scale)});
        }
    }
    return taps;
}

std::uint32_t packed(const float* channels)
{
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
        // Adding a half makes the later truncation round to nearest; the clamp keeps a sum just
        // over 255 from spilling into the next channel.
        const float v = std::min(255.0f, std::max(0.0f, channels[c] + 0.5f));
        pixel |= std::uint32_t(v) << (8 * c);
    }
    return pixel;
}

} // namespace

runtime::PixelBuffer resampled(const runtime::PixelBuffer& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    // Requests at an atlas's own DPI leave here with their pixels untouched.
    if (source.width() == width && source.height() == height)
        return source;
    const auto across = tapsOf(source.width(), width);
    const auto down = tapsOf(source.height(), height);

    // Across first, into floats per channel, then down.
    std::vector<float> wide(std::size_t(width) * std::size_t(source.height()) * 4, 0.0f);
    // Floats keep the first pass unrounded, so rounding happens once, in packed.
    for (int y = 0; y < source.height(); ++y) {
        const std::uint32_t* row = source.row(y);
        for (int x = 0; x < width; ++x) {
            float* out = &wide[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            for (const Tap& tap : across[std::size_t(x)])
                for (int c = 0; c < 4; ++c)
                    out[c] += tap.weight * float(row[tap.source] >> (8 * c) & 0xFF);
        }
    }
    runtime::PixelBuffer out(width, height, 1, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float sum[4] = {};
            for (const Tap& tap : down[std::size_t(y)]) {
                const float* in = &wide[(std::size_t(tap.source) * std::size_t(width) + std::size_t(x)) * 4];
                for (int c = 0; c < 4; ++c)
                    sum[c] += tap.weight * in[c];
            }
            out.row(y)[x] = packed(sum);
        }
    return out;
}

const Picture* entry(std::string_view form, std::string_view name, Look look)
{
    for (const Picture& p : allPictures())
        if (p.form == form && p.name == name && p.look == look)
            return &p;
    return nullptr;
}

runtime::PixelBuffer picture(std::string_view form, std::string_view name, Look look, unsigned dpi)
{
    const Picture* p = entry(form, name, look);
    if (!p || dpi == 0)
        return {};
    const std::size_t a = atlasFor(dpi);
    const unsigned from = kAtlasDpi[a];
    const runtime::PixelBuffer stored =
        cut(a, p->places[a], deviceLength(p->width, from), deviceLength(p->height, from));
    // The target comes from the logical size, not the stored one: 20 wide at 120 DPI is 25,
    // reduced from 30 in the 144 atlas.
    return resampled(stored, deviceLength(p->width, dpi), deviceLength(p->height, dpi));
}

const Frame* frame(std::string_view form, std::string_view name)
{
    for (const Frame& f : allFrames())
        if (f.form == form && f.name == name)
            return &f;
    return nullptr;
}

runtime::PixelBuffer icon(int side)
{
    if (side <= 0)
        return {};
    const Icon* best = nullptr;
    // Picks the smallest icon that is large enough, so 40 is reduced from 48; above 256 the last
    // one is enlarged.
    for (const Icon& i : allIcons())
        if (i.side >= side && (!best || i.side < best->side))
            best = &i;
    if (!best)
        best = &allIcons().back();
    return resampled(cut(0, best->place, best->side, best->side), side, side);
}

void releaseAtlases()
{
    // A later request simply decodes its atlas again.
    const std::lock_guard<std::mutex> lock(g_atlasLock);
    for (runtime::PixelBuffer& a : g_atlases)
        a = {};
}

} // namespace widgets::pictures
