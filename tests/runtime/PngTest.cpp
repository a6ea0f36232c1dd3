/*
 * Feeds hand-made PNG files to the decoder and compares pixels or error codes, then does the same
 * for the Base64 reader and for pictures stored as text in a property bag. A table of good files
 * serves several tests: it is decoded whole in both alpha modes, cut short at each length and, for
 * its last entry, damaged bit by bit. Another table pairs damaged files with the error expected.
 * Failures are expected to return a null picture with an error code.
 */
#include "runtime/Base64.h"
#include "runtime/Png.h"

#include "PngFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace pngfiles;
using runtime::decodePng;
using runtime::PngAlpha;
using runtime::PngError;

namespace {

// Reads two digits at a time, so a single digit left at the end is ignored; std::stoi throws if a
// pair does not start with a hex digit.
Bytes fromHex(const std::string& hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The included file supplies the string literal itself, as hex digits of a zlib stream.
const char* const kDynamicStream =
#include "PngDynamicStream.inc"
    ;

// Has to agree with the picture held in the stream: changing the formula or the stream alone
// breaks the test. Pixel (4, 2) has red 1 * 3 * 13 = 39, green 20 + 4 = 24 and blue 200, since 6
// is not a multiple of 7, which gives 0xFF2718C8.
std::uint32_t dynamicPixel(int x, int y)
{
    const std::uint32_t r = std::uint32_t((x / 3) * (y + 1) * 13 % 256);
    const std::uint32_t g = std::uint32_t((x * 5 + y * y) % 256);
    const std::uint32_t b = (x + y) % 7 ? 200 : 17;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::vector<std::uint32_t> pixelsOf(const runtime::PixelBuffer& buffer)
{
    // Takes the rows as lying directly one after another, width * height pixels in all.
    return {buffer.data(), buffer.data() + std::size_t(buffer.width()) * std::size_t(buffer.height())};
}

struct Good {
    const char* what;
    Bytes file;
    int width;
    // Pixels are 0xAARRGGBB, row by row from the top left.
    std::vector<std::uint32_t> premultiplied;
    std::vector<std::uint32_t> dropped; // empty: the same as premultiplied (an opaque picture)
};

std::vector<Good> goodFiles()
{
    std::vector<Good> cases;
    // Two rows of three pixels, 9 bytes a row. The five filters store the same rows differently,
    // so they must all decode to the same six pixels.
    const Bytes rgb = {10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 250, 251, 252};
    const std::vector<std::uint32_t> rgbPixels = {0xFF0A141E, 0xFF28323C, 0xFF46505A,
                                                  0xFF010203, 0xFF040506, 0xFFFAFBFC};
    for (int filter = 0; filter <= 4; ++filter)
        cases.push_back({"8-bit RGB, each filter", png(header(3, 2, 8, 2), zlibStored(filtered(rgb, 9, 3, filter))), 3,
                         rgbPixels, rgbPixels});
    // The file is left empty here and filled in by the block below.
    cases.push_back({"stored blocks of 5 bytes over two IDAT chunks", {}, 3, rgbPixels, rgbPixels});
    {
        // Blocks of 5 bytes split the 20 filtered bytes into four. The cut after 9 bytes falls
        // inside the first block's data: 2 bytes of zlib header, 5 of block header and 2 of data
        // come before it. The decoder has to join the chunks before it reads the stream.
        const Bytes z = zlibStored(filtered(rgb, 9, 3, 1), 5);
        const Bytes half1(z.begin(), z.begin() + 9);
        const Bytes half2(z.begin() + 9, z.end());
        Bytes file = png(header(3, 2, 8, 2), half1);
        const Bytes more = chunk("IDAT", half2);
        // IEND takes the last 12 bytes: length, type and checksum of 4 bytes each, with no data.
        file.insert(file.end() - 12, more.begin(), more.end()); // before IEND
        cases.back().file = file;
    }
    // With alpha 128, 200 becomes 200 * 128 / 255 = 100.4, stored as 0x64. With alpha 0 the
    // premultiplied pixel is 0 throughout, while dropping the alpha brings back its hidden colour.
    cases.push_back({"8-bit RGBA: alpha premultiplied or dropped",
                     png(header(2, 2, 8, 6), zlibStored(filtered({200, 100, 50, 255, 200, 100, 50, 128, 200, 100,
                                                                  50, 0, 255, 255, 255, 51},
                                                                 8, 4, 4))),
                     2,
                     {0xFFC86432, 0x80643219, 0x00000000, 0x33333333},
                     {0xFFC86432, 0xFFC86432, 0xFFC86432, 0xFFFFFFFF}});
    // The last six bits of each row are padding; the second row begins at a new byte and not at
    // bit 11.
    cases.push_back({"1-bit grey, a row of 10 padded to 2 bytes",
                     png(header(10, 2, 1, 0), zlibStored({0, 0b10110000, 0b01000000, 0, 0b01001111, 0b11000000})), 10,
                     {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000,
                      0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000,
                      0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
                     {}});
    // The key is compared with the full 16 bits, 0x1234, before the sample is cut to its high
    // byte, so the second pixel 0xABCD becomes 0xAB.
    cases.push_back({"16-bit grey with a transparent key",
                     png(header(2, 1, 16, 0), zlibStored({0, 0x12, 0x34, 0xAB, 0xCD}),
                         {chunk("tRNS", {0x12, 0x34})}),
                     2,
                     {0x00000000, 0xFFABABAB},
                     {0xFF121212, 0xFFABABAB}});
    // The first byte holds the indices 0, 1, 2 and 3, and the top bits of the second hold 2. Two
    // alphas for four colours leave entries 2 and 3 opaque; alpha 51 turns green 255 into 51, or
    // 0x33.
    cases.push_back({"2-bit palette with partial transparency",
                     png(header(5, 1, 2, 3), zlibStored({0, 0b00011011, 0b10000000}),
                         {chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30}), chunk("tRNS", {0, 51})}),
                     5,
                     {0x00000000, 0x33003300, 0xFF0000FF, 0xFF0A141E, 0xFF0000FF},
                     {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0A141E, 0xFF0000FF}});
    cases.push_back({"8-bit grey and alpha", png(header(2, 1, 8, 4), zlibStored({0, 100, 255, 200, 0})), 2,
                     {0xFF646464, 0x00000000},
                     {0xFF646464, 0xFFC8C8C8}});
    // The key consists of 0x0100, 0x0200 and 0x0300, and all three samples must match for the
    // pixel to be transparent.
    cases.push_back({"16-bit RGB with a transparent key",
                     png(header(2, 1, 16, 2), zlibStored({0, 1, 0, 2, 0, 3, 0, 0xFF, 0xFF, 0x80, 0, 0, 0x10}),
                         {chunk("tRNS", {1, 0, 2, 0, 3, 0})}),
                     2,
                     {0x00000000, 0xFFFF8000},
                     {0xFF010203, 0xFFFF8000}});
    {
        // 5 x 5 grey, interlaced: pixel (x, y) is 10 y + x.
        Bytes raw;
        // Per pass: first column, first row, column step and row step. The third pass starts at
        // row 4 and takes columns 0 and 4, so it holds the values 40 and 44.
        const int starts[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        std::vector<std::uint32_t> expected;
        for (const auto& p : starts)
            for (int y = p[1]; y < 5; y += p[3]) {
                // A pass without columns has no rows either, not even filter bytes. At a width of
                // 5 the largest first column is 4, so this applies only if the picture is made
                // narrower.
                if (p[0] >= 5)
                    break;
                // Each row of each pass has its own filter byte, here 0 for none.
                raw.push_back(0);
                for (int x = p[0]; x < 5; x += p[2])
                    raw.push_back(std::uint8_t(10 * y + x));
            }
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const std::uint32_t v = std::uint32_t(10 * y + x);
                expected.push_back(0xFF000000u | v << 16 | v << 8 | v);
            }
        cases.push_back({"Adam7 interlaced grey", png(header(5, 5, 8, 0, 1), zlibStored(raw)), 5, expected, expected});
    }
    {
        // 4 x 1 RGB of one colour: three literals and a copy of 9 bytes from 3 back, in fixed codes.
        const Bytes raw = {0, 9, 8, 7, 9, 8, 7, 9, 8, 7, 9, 8, 7};
        FixedBlock block;
        // The four literals are the row's filter byte and the three samples of the first pixel.
        for (int i = 0; i < 4; ++i)
            block.literal(raw[std::size_t(i)]);
        // The copy is longer than its distance, so it reads bytes that it has just written: 9 8 7
        // is repeated three times, which gives 4 + 9 = 13 bytes.
        block.copy(9, 3);
        const std::vector<std::uint32_t> same(4, 0xFF090807);
        cases.push_back({"fixed codes with a copy", png(header(4, 1, 8, 2), block.finish(raw)), 4, same, same});
    }
    {
        std::vector<std::uint32_t> expected;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 40; ++x)
                expected.push_back(dynamicPixel(x, y));
        cases.push_back({"dynamic codes", png(header(40, 12, 8, 2), fromHex(kDynamicStream)), 40, expected, expected});
    }
    // The lower-case first letter marks a chunk as ancillary. The same letters in capitals are
    // expected to be refused further down. This is the last entry, the one the bit-flip test
    // takes, so an entry added after it changes what that test covers.
    cases.push_back({"an ancillary chunk unknown here is skipped",
                     png(header(1, 1, 8, 0), zlibStored({0, 7}), {chunk("quIt", {1, 2, 3})}), 1, {0xFF070707},
                     {0xFF070707}});
    return cases;
}

} // namespace

TEST(Png, DecodesEachKindOfPicture)
{
    for (const Good& good : goodFiles()) {
        SCOPED_TRACE(good.what);
        const runtime::PngImage image = decodePng(good.file);
        ASSERT_EQ(image.error, PngError::None);
        EXPECT_EQ(image.pixels.width(), good.width);
        EXPECT_EQ(pixelsOf(image.pixels), good.premultiplied);
        const std::vector<std::uint32_t>& dropped = good.dropped.empty() ? good.premultiplied : good.dropped;
        EXPECT_EQ(pixelsOf(decodePng(good.file, PngAlpha::Dropped).pixels), dropped);
    }
}

TEST(Png, EveryCutOfAGoodFileIsTruncated)
{
    for (const Good& good : goodFiles()) {
        SCOPED_TRACE(good.what);
        // The lengths stop one byte short of the whole file, so even a missing last byte of IEND's
        // checksum must be reported. Below 8 bytes the signature is incomplete and the file does
        // not count as a PNG.
        for (std::size_t length = 0; length < good.file.size(); ++length) {
            const runtime::PngImage image = decodePng(std::span(good.file.data(), length));
            EXPECT_EQ(image.error, length < 8 ? PngError::NotPng : PngError::Truncated) << length;
            EXPECT_TRUE(image.pixels.isNull());
        }
    }
}

TEST(Png, EveryFlippedBitIsAnErrorOrAPictureButNeverACrash)
{
    const Bytes file = goodFiles().back().file;
    // The index counts bits: i / 8 picks the byte and i % 8 the bit within it.
    for (std::size_t i = 0; i < file.size() * 8; ++i) {
        Bytes damaged = file;
        damaged[i / 8] ^= std::uint8_t(1u << (i % 8));
        EXPECT_NE(decodePng(damaged).error, PngError::None) << i; // the checksums see it
    }
    // With the chunk's checksum made right again, the zlib stream's checksum or codes see it.
    const Bytes good = png(header(40, 12, 8, 2), fromHex(kDynamicStream));
    // The stream's first byte follows the signature of 8 bytes, the IHDR chunk of 25 (4 + 4 + 13 +
    // 4) and the 8 bytes of IDAT's length and type.
    const std::size_t idat = 8 + 25 + 8;
    // Ends before the last 16 bytes, which are IDAT's checksum and the IEND chunk.
    for (std::size_t at = idat; at + 4 < good.size() - 12; ++at) {
        Bytes damaged = good;
        damaged[at] ^= 0x10;
        // A chunk's checksum covers its type and data but not its length, so the range starts at
        // 37, after the length at 33 to 36.
        const Bytes typed(damaged.begin() + 37, damaged.end() - 16);
        const std::uint32_t crc = crcOf(typed);
        // Stored most significant byte first.
        for (int k = 0; k < 4; ++k)
            damaged[damaged.size() - 16 + std::size_t(k)] = std::uint8_t(crc >> (24 - 8 * k));
        const runtime::PngImage image = decodePng(damaged);
        EXPECT_NE(image.error, PngError::None) << at;
        EXPECT_TRUE(image.pixels.isNull());
    }
}

TEST(Png, DamagedOrHostileFilesGiveTheirError)
{
    // One row of a 1 x 1 RGB picture: the filter byte and three samples.
    const Bytes row = zlibStored({0, 1, 2, 3});
    Bytes badCrc = png(header(1, 1, 8, 2), row);
    // The header's checksum lies in bytes 29 to 32, after 8 bytes of signature, 8 of length and
    // type and 13 of data.
    badCrc[30] ^= 1;
    Bytes badAdler = zlibStored({0, 1, 2, 3});
    badAdler.back() ^= 1;
    Bytes badStored = zlibStored({0, 1, 2, 3});
    // The stream starts with 2 zlib bytes, a block byte and a length of 2 bytes; byte 5 begins the
    // inverted copy of that length, which no longer matches.
    badStored[5] ^= 1;
    Bytes blockType3 = zlibStored({0, 1, 2, 3});
    // The lowest bit marks the last block and the next two bits give its type: 0x07 is a last
    // block of type 3.
    blockType3[2] = 0x07;
    Bytes noIdat = png(header(1, 1, 8, 2), row);
    // Removes what lies between the header, which ends at byte 33, and IEND.
    noIdat.erase(noIdat.begin() + 33, noIdat.end() - 12);
    // After one literal only one byte exists, so a distance of 2 points before the start. The
    // checksum is that of four zeros, so the distance is the only thing wrong.
    const Bytes farCopy = FixedBlock().literal(0).copy(3, 2).finish({0, 0, 0, 0});
    struct Damaged {
        const char* what;
        Bytes file;
        PngError error;
    };
    // The picture's size is judged ahead of its data: 20000 x 1 is too large although the row is
    // also far too short for it. Within the limits, a 2 x 1 RGB picture needs 7 bytes but gets 4
    // and is truncated, while a 1 x 1 grey one needs 2 and has bytes left over.
    const Damaged cases[] = {
        {"not a PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, PngError::NotPng},
        {"a chunk's checksum", badCrc, PngError::Corrupt},
        {"the stream's checksum", png(header(1, 1, 8, 2), badAdler), PngError::Corrupt},
        {"a stored block's length check", png(header(1, 1, 8, 2), badStored), PngError::Corrupt},
        {"block type 3", png(header(1, 1, 8, 2), blockType3), PngError::Corrupt},
        {"a copy from before the start", png(header(1, 1, 8, 2), farCopy), PngError::Corrupt},
        {"a width of 0", png(header(0, 1, 8, 2), row), PngError::Corrupt},
        {"too wide", png(header(20000, 1, 8, 2), row), PngError::TooLarge},
        {"too many pixels", png(header(16384, 16384, 8, 2), row), PngError::TooLarge},
        {"a width above 2^31", png(header(0x80000000u, 1, 8, 2), row), PngError::Corrupt},
        {"4-bit RGB", png(header(1, 1, 4, 2), row), PngError::Corrupt},
        {"colour type 5", png(header(1, 1, 8, 5), row), PngError::Corrupt},
        {"interlace method 2", png(header(1, 1, 8, 2, 2), row), PngError::Unsupported},
        {"an unknown critical chunk", png(header(1, 1, 8, 2), row, {chunk("QUIT", {})}), PngError::Unsupported},
        {"no pixel data", noIdat, PngError::Corrupt},
        {"too little pixel data", png(header(2, 1, 8, 2), row), PngError::Truncated},
        {"too much pixel data", png(header(1, 1, 8, 0), row), PngError::Corrupt},
        {"filter 5", png(header(1, 1, 8, 2), zlibStored({5, 1, 2, 3})), PngError::Corrupt},
        {"a palette picture without palette", png(header(1, 1, 8, 3), zlibStored({0, 0})), PngError::Corrupt},
        {"an index past the palette", png(header(1, 1, 8, 3), zlibStored({0, 2}), {chunk("PLTE", {1, 2, 3})}),
         PngError::Corrupt},
        {"a palette of 2.5 colours", png(header(1, 1, 8, 3), zlibStored({0, 0}), {chunk("PLTE", {1, 2, 3, 4, 5, 6, 7})}),
         PngError::Corrupt},
        {"more alphas than colours",
         png(header(1, 1, 8, 3), zlibStored({0, 0}), {chunk("PLTE", {1, 2, 3}), chunk("tRNS", {1, 2})}),
         PngError::Corrupt},
        {"a second header", png(header(1, 1, 8, 2), row, {chunk("IHDR", header(1, 1, 8, 2))}), PngError::Corrupt},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        const runtime::PngImage image = decodePng(c.file);
        EXPECT_EQ(image.error, c.error);
        EXPECT_TRUE(image.pixels.isNull());
    }
}

TEST(Base64, DecodesAsTheQtFrontEndReadsIt)
{
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TW\nFu\r\n", "Man"},          // line breaks skipped
        {"T*W!F u", "Man"},             // so is anything outside the alphabet
        {"TQ==TWFu", std::string("M\x04\xD6\x16", 4)}, // '=' too: the bits run on across it
        {"TWF", "Ma"},                  // a partial byte at the end is dropped
        {"+/+/", "\xFB\xFF\xBF"},
    };
    // Each digit adds 6 bits and a byte is taken once 8 are there. In "TQ==TWFu" the six digits
    // give 36 bits, which make four bytes, and the last 4 bits are dropped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::uint8_t> decoded = runtime::decodeBase64(c.text);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.bytes);
    }
}

TEST(Png, APictureOfAPropertyBagIsBase64OfAPngReadOpaque)
{
    // 2 x 1 RGBA: one opaque pixel, one half transparent.
    const Bytes file = png(header(2, 1, 8, 6), zlibStored({0, 10, 20, 30, 255, 40, 50, 60, 128}));
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < file.size(); i += 3) {
        // Gathers up to three bytes into 24 bits; bytes past the end stay 0.
        std::uint32_t chunk = std::uint32_t(file[i]) << 16;
        if (i + 1 < file.size())
            chunk |= std::uint32_t(file[i + 1]) << 8;
        if (i + 2 < file.size())
            chunk |= file[i + 2];
        // A digit is written while its place is within size * 4 / 3, and '=' after that. The 77
        // bytes here leave two for the last group, which becomes three digits and one '='.
        for (int k = 0; k < 4; ++k)
            text += i * 4 / 3 + std::size_t(k) <= file.size() * 4 / 3 ? alphabet[chunk >> (18 - 6 * k) & 63] : '=';
    }
    const runtime::PixelBuffer picture = runtime::pictureOfBagText(text);
    // The second pixel keeps its plain colour 40, 50, 60 with full alpha; premultiplied with 128
    // it would be 0x8014191E.
    EXPECT_EQ(pixelsOf(picture), (std::vector<std::uint32_t>{0xFF0A141E, 0xFF28323C}));
    EXPECT_TRUE(runtime::pictureOfBagText("").isNull());
    // Text whose bytes are not a PNG gives a null picture, so a caller sees the failure through
    // isNull.
    EXPECT_TRUE(runtime::pictureOfBagText("not a picture").isNull());
}
