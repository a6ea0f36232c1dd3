/*
 * Decodes a PNG held in memory into a PixelBuffer. The chunk loop in decode checks each chunk,
 * gathers header, palette and transparency, and joins the compressed data; Inflater then unpacks
 * it to exactly the size rawSize works out from the header. Each pass is unfiltered in place, and
 * its samples go through pixelOf and finish into their places in the picture. A problem found at
 * any depth throws a Failure, which decodePng turns into an error code with an empty picture.
 */
#include "Png.h"

#include "Base64.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace runtime {

namespace {

// Carries the error from nested helpers straight to decodePng, so none of them has to return a
// status.
struct Failure {
    PngError error;
};

[[noreturn]] void fail(PngError error)
{
    throw Failure{error};
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Works a byte at a time through a table built on the first call. The register starts as all ones
// and is inverted at the end, as the PNG checksum requires.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data)
{
    // 5552 bytes is the most that can be summed before the sums must be reduced (zlib's NMAX).
    constexpr std::size_t kRun = 5552;
    // `a` is one plus the sum of the bytes and `b` the sum of the successive values of `a`: bytes
    // 1, 2 give a = 4, b = 6 and the result 0x00060004.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t end = std::min(data.size(), at + kRun);
        for (; at < end; ++at) {
            a += data[at];
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return b << 16 | a;
}

// The inflate of a zlib stream (stored, fixed and dynamic blocks) into exactly `expected`
// bytes: less is a truncated picture, more a corrupt one.
class Inflater {
public:
    // Keeps only a view of the input, so the compressed bytes must outlive the object.
    Inflater(std::span<const std::uint8_t> in, std::size_t expected) : m_in(in), m_expected(expected)
    {
    }

    // Works once per object, because it uses up the input position and moves the output away.
    std::vector<std::uint8_t> run()
    {
        const std::uint32_t cmf = bits(8);
        const std::uint32_t flg = bits(8);
        // The method must be deflate, the window at most 32 KB, and the two bytes read as one
        // big-endian number a multiple of 31: 0x78 0x9C is 30876 = 31 * 996.
        if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf << 8 | flg) % 31 != 0)
            fail(PngError::Corrupt);
        if (flg & 0x20)
            fail(PngError::Unsupported); // a preset dictionary
        bool last = false;
        while (!last) {
            last = bits(1) != 0;
            switch (bits(2)) {
            case 0: stored(); break;
            case 1: fixed(); break;
            case 2: dynamic(); break;
            default: fail(PngError::Corrupt);
            }
        }
        if (m_out.size() != m_expected)
            fail(PngError::Truncated);
        alignToByte(); // the checksum starts on a byte
        std::uint32_t sum = 0;
        // The stored checksum has its high byte first, unlike the multi-bit numbers inside the
        // blocks.
        for (int i = 0; i < 4; ++i)
            sum = sum << 8 | bits(8);
        if (sum != adler32(m_out))
            fail(PngError::Corrupt);
        return std::move(m_out);
    }

private:
    static constexpr int kMaxBits = 15;

    // Codes of at most kFastBits bits are looked up at once by their next bits; longer ones
    // are read bit by bit.
    static constexpr int kFastBits = 9;

    // A canonical code: `count` holds how many symbols have each code length, with the uncoded
    // ones in count[0], and `symbol` lists the coded symbols by length, then by value. build fills
    // it and decode reads it.
    struct Huffman {
        std::array<std::uint16_t, kMaxBits + 1> count{};
        std::array<std::uint16_t, 288> symbol{};
        // By the next kFastBits bits (first bit lowest): symbol | length << 9; 0 for a longer code.
        std::array<std::uint16_t, 1u << kFastBits> fast{};
    };

    // Takes the next `need` bits, the first one lowest. With an empty buffer and the byte 0xB5,
    // bits(3) gives 5 and leaves the value 22 in five bits. A need of 0 reads nothing and gives 0,
    // which the zero entries of the extra-bit tables rely on.
    std::uint32_t bits(int need)
    {
        std::uint32_t value = m_bitBuffer;
        while (m_bitCount < need) {
            if (m_pos >= m_in.size())
                fail(PngError::Truncated);
            value |= std::uint32_t(m_in[m_pos++]) << m_bitCount;
            m_bitCount += 8;
        }
        m_bitBuffer = value >> need;
        m_bitCount -= need;
        return value & ((1u << need) - 1u);
    }

    void put(std::uint8_t byte)
    {
        // Checked before the byte is added, so the output cannot grow past the expected size
        // whatever the stream claims.
        if (m_out.size() >= m_expected)
            fail(PngError::Corrupt);
        m_out.push_back(byte);
    }

    // Drops the bits left of the current byte; whole bytes read ahead go back to the input.
    void alignToByte()
    {
        // decode may have read ahead: with 13 bits buffered, one whole byte goes back and the
        // other five bits are dropped.
        m_pos -= std::size_t(m_bitCount / 8);
        m_bitBuffer = 0;
        m_bitCount = 0;
    }

    void stored()
    {
        alignToByte();
        // m_pos never passes the end of the input, so this subtraction cannot wrap.
        if (m_in.size() - m_pos < 4)
            fail(PngError::Truncated);
        const unsigned length = m_in[m_pos] | unsigned(m_in[m_pos + 1]) << 8;
        const unsigned check = m_in[m_pos + 2] | unsigned(m_in[m_pos + 3]) << 8;
        m_pos += 4;
        // The length is followed by its complement: 5 must come with 0xFFFA.
        if (length != (~check & 0xFFFFu))
            fail(PngError::Corrupt);
        if (m_in.size() - m_pos < length)
            fail(PngError::Truncated);
        for (unsigned i = 0; i < length; ++i)
            put(m_in[m_pos++]);
    }

    // Builds the canonical code of `lengths`; the codes left unused: 0 for a complete
    // code, more for an incomplete one, below 0 for an over-subscribed one.
    static int build(Huffman& h, const std::uint8_t* lengths, int n)
    {
        h.count.fill(0);
        for (int s = 0; s < n; ++s)
            ++h.count[lengths[s]];
        // A code without symbols counts as complete. The tables of a new Huffman are zero, so
        // decode fails as soon as such a code is used.
        if (h.count[0] == n)
            return 0;
        // `left` counts the codes still free at each length, doubling with every added bit.
        // Lengths 1, 2, 2 go 2 - 1 = 1, then 2 - 2 = 0; lengths 1, 1, 1 give -1 and stop.
        int left = 1;
        for (int len = 1; len <= kMaxBits; ++len) {
            left <<= 1;
            left -= h.count[len];
            if (left < 0)
                return left;
        }
        // offsets[len] is where the symbols of that length start in `symbol`. Lengths {2, 1, 2}
        // give the starts 0 and 1 and the list {1, 0, 2}.
        std::array<std::uint16_t, kMaxBits + 1> offsets{};
        for (int len = 1; len < kMaxBits; ++len)
            offsets[len + 1] = std::uint16_t(offsets[len] + h.count[len]);
        for (int s = 0; s < n; ++s)
            if (lengths[s] != 0)
                h.symbol[offsets[lengths[s]]++] = std::uint16_t(s);
        h.fast.fill(0);
        unsigned code = 0;
        int index = 0;
        for (int len = 1; len <= kFastBits; ++len) {
            for (int k = 0; k < h.count[len]; ++k, ++code) {
                // Codes are numbered with their first bit highest, while the buffer holds the
                // first bit lowest, so the code is mirrored. Code 10 of two bits becomes index 1
                // and fills 1, 5, 9 and so on, as the bits after it may be anything.
                unsigned reversed = 0;
                for (int b = 0; b < len; ++b)
                    reversed |= (code >> b & 1u) << (len - 1 - b);
                for (unsigned i = reversed; i < h.fast.size(); i += 1u << len)
                    h.fast[i] = std::uint16_t(h.symbol[std::size_t(index)] | len << 9);
                ++index;
            }
            code <<= 1;
        }
        return left;
    }

    int decode(const Huffman& h)
    {
        // Reads ahead only while there is input: the last codes of a stream may be shorter than
        // kFastBits, so running dry here is no error.
        while (m_bitCount < kFastBits && m_pos < m_in.size()) {
            m_bitBuffer |= std::uint32_t(m_in[m_pos++]) << m_bitCount;
            m_bitCount += 8;
        }
        const std::uint16_t entry = h.fast[m_bitBuffer & ((1u << kFastBits) - 1u)];
        const int length = entry >> 9;
        // Near the end the missing bits read as zeros and could match a code that isn't there; the
        // length test sends that case to the slow path, where bits reports the truncation.
        if (entry != 0 && length <= m_bitCount) {
            m_bitBuffer >>= length;
            m_bitCount -= length;
            return entry & 0x1FF;
        }
        // Walks the lengths upwards: `first` is the lowest code of the current length and `index`
        // its place in `symbol`. With lengths {2, 1, 2} and bits 1, 1, the first bit is no match;
        // then first = 2, index = 1, code = 3, giving symbol[2] = 2.
        int code = 0;
        int first = 0;
        int index = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            code |= int(bits(1));
            const int count = h.count[len];
            if (code - count < first)
                return h.symbol[index + (code - first)];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        fail(PngError::Corrupt);
    }

    // Decodes one block's symbols up to the end mark 256: values below it are literal bytes, those
    // above start a copy of earlier output.
    void codes(const Huffman& lengthCode, const Huffman& distanceCode)
    {
        static constexpr std::uint16_t lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::uint8_t lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::uint16_t distanceBase[] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::uint8_t distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = decode(lengthCode);
            if (symbol < 256) {
                put(std::uint8_t(symbol));
                continue;
            }
            if (symbol == 256)
                return;
            symbol -= 257;
            // The fixed code also has codes for 286 and 287, which have no entry in the length
            // tables.
            if (symbol >= 29)
                fail(PngError::Corrupt);
            // Symbol 266 becomes index 9: base 13 and one extra bit, so a length of 13 or 14.
            const std::size_t length = lengthBase[symbol] + bits(lengthExtra[symbol]);
            const int d = decode(distanceCode);
            if (d >= 30)
                fail(PngError::Corrupt);
            const std::size_t distance = distanceBase[d] + bits(distanceExtra[d]);
            if (distance > m_out.size())
                fail(PngError::Corrupt);
            // Copies byte by byte because the source may overlap what is being written: distance 1
            // and length 5 repeat the last byte five times. The output grows with each put, which
            // moves the source along.
            for (std::size_t i = 0; i < length; ++i)
                put(m_out[m_out.size() - distance]);
        }
    }

    void fixed()
    {
        // These codes are the same for every fixed block, so they are built at the first one and
        // kept.
        if (!m_fixedBuilt) {
            std::array<std::uint8_t, 288> lengths{};
            for (int s = 0; s < 288; ++s)
                lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            build(m_fixedLengths, lengths.data(), 288);
            std::array<std::uint8_t, 30> distances{};
            distances.fill(5);
            // Only 30 of the 32 five-bit codes are used, so the positive result is expected and
            // ignored; decode fails on the other two.
            build(m_fixedDistances, distances.data(), 30);
            m_fixedBuilt = true;
        }
        codes(m_fixedLengths, m_fixedDistances);
    }

    void dynamic()
    {
        static constexpr std::uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int literalCount = int(bits(5)) + 257;
        const int distanceCount = int(bits(5)) + 1;
        const int codeLengthCount = int(bits(4)) + 4;
        // The fields could give up to 288 and 32. With these limits the total is at most 316,
        // which fits the array of 320 below.
        if (literalCount > 286 || distanceCount > 30)
            fail(PngError::Corrupt);

        std::array<std::uint8_t, 320> lengths{};
        // Lengths that are not sent stay 0, so their symbols have no code.
        for (int i = 0; i < codeLengthCount; ++i)
            lengths[order[i]] = std::uint8_t(bits(3));
        Huffman lengthOfLengths;
        if (build(lengthOfLengths, lengths.data(), 19) != 0)
            fail(PngError::Corrupt);

        // Both sets of lengths are one sequence, and a repeat may run from the literal lengths
        // into the distance lengths; only the total bounds it.
        const int total = literalCount + distanceCount;
        lengths.fill(0);
        for (int at = 0; at < total;) {
            const int symbol = decode(lengthOfLengths);
            if (symbol < 16) {
                lengths[at++] = std::uint8_t(symbol);
                continue;
            }
            std::uint8_t repeated = 0;
            int times = 0;
            // Symbol 16 repeats the previous length 3 to 6 times, so it cannot come first; 17
            // gives 3 to 10 zeros and 18 gives 11 to 138.
            if (symbol == 16) {
                if (at == 0)
                    fail(PngError::Corrupt);
                repeated = lengths[at - 1];
                times = 3 + int(bits(2));
            } else if (symbol == 17) {
                times = 3 + int(bits(3));
            } else {
                times = 11 + int(bits(7));
            }
            if (at + times > total)
                fail(PngError::Corrupt);
            while (times-- > 0)
                lengths[at++] = repeated;
        }
        if (lengths[256] == 0)
            fail(PngError::Corrupt); // no end-of-block code

        // An incomplete code is allowed only as a single code of one bit.
        Huffman lengthCode;
        const int leftLengths = build(lengthCode, lengths.data(), literalCount);
        if (leftLengths < 0 || (leftLengths > 0 && literalCount - lengthCode.count[0] != 1))
            fail(PngError::Corrupt);
        Huffman distanceCode;
        // Distance lengths that are all 0 pass, as build returns 0 for them: a block of literals
        // alone needs no distances.
        const int leftDistances = build(distanceCode, lengths.data() + literalCount, distanceCount);
        if (leftDistances < 0 || (leftDistances > 0 && distanceCount - distanceCode.count[0] != 1))
            fail(PngError::Corrupt);
        codes(lengthCode, distanceCode);
    }

    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;
    // Bits already taken from the input but not yet used, the next one lowest. Everything above
    // m_bitCount must be zero, because new bytes are merged in with OR.
    std::uint32_t m_bitBuffer = 0;
    int m_bitCount = 0;
    std::size_t m_expected;
    std::vector<std::uint8_t> m_out;
    bool m_fixedBuilt = false;
    Huffman m_fixedLengths;
    Huffman m_fixedDistances;
};

enum ColourType : std::uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct Header {
    int width = 0;
    int height = 0;
    int depth = 0;
    std::uint8_t colour = 0;
    bool interlaced = false;

    int channels() const
    {
        switch (colour) {
        case kRgb: return 3;
        case kGreyAlpha: return 2;
        case kRgba: return 4;
        default: return 1;
        }
    }
    int bitsPerPixel() const { return depth * channels(); }
    // Rounds up to whole bytes, since each row starts on a new byte: ten pixels of one bit take 2
    // bytes. The filter byte isn't included.
    std::size_t rowBytes(int pixels) const { return (std::size_t(pixels) * std::size_t(bitsPerPixel()) + 7) / 8; }
};

// Unknown colour types are refused here, so the later switches on the colour meet only the five
// listed.
bool validDepth(std::uint8_t colour, int depth)
{
    switch (colour) {
    case kGrey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPalette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kRgb:
    case kGreyAlpha:
    case kRgba: return depth == 8 || depth == 16;
    default: return false;
    }
}

// A pass covers the pixels at x0, x0 + dx, ... of the rows y0, y0 + dy, ...
struct Pass {
    int x0, y0, dx, dy;
};
constexpr Pass kWhole[] = {{0, 0, 1, 1}};
constexpr Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Counts the positions start, start + step, ... below size: 10 from 4 by 8 gives 1, while 3 from 4
// gives 0 and the pass is empty.
int passSize(int size, int start, int step)
{
    return size > start ? (size - start + step - 1) / step : 0;
}

std::span<const Pass> passesOf(const Header& header)
{
    if (header.interlaced)
        return kAdam7;
    return kWhole;
}

// Every row has one filter byte in front: a 3 x 2 picture of 8-bit RGB takes 2 * (1 + 9) = 20
// bytes. An empty pass takes none.
std::size_t rawSize(const Header& header)
{
    std::size_t total = 0;
    for (const Pass& pass : passesOf(header)) {
        const int w = passSize(header.width, pass.x0, pass.dx);
        const int h = passSize(header.height, pass.y0, pass.dy);
        if (w > 0 && h > 0)
            total += std::size_t(h) * (1 + header.rowBytes(w));
    }
    return total;
}

// Picks the neighbour nearest to a + b - c, preferring a, then b, on a tie. For 10, 20, 12 the
// estimate is 18 and the distances are 8, 2, 6, so b wins. Another tie order would decode wrong
// pixels.
int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes the row filters of one pass in place.
void unfilter(std::uint8_t* data, int rows, std::size_t rowBytes, std::size_t bpp)
{
    const std::uint8_t* previous = nullptr;
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t filter = data[0];
        std::uint8_t* row = data + 1;
        // The first row has a row of zeros above it: Up adds nothing, Average and Paeth see only
        // the left byte.
        switch (filter) {
        case 0: break;
        case 1:
            // Must run left to right, as each byte builds on the restored one a pixel earlier.
            // Sums wrap at 256: 200 + 100 gives 44.
            for (std::size_t i = bpp; i < rowBytes; ++i)
                row[i] = std::uint8_t(row[i] + row[i - bpp]);
            break;
        case 2:
            if (previous)
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] = std::uint8_t(row[i] + previous[i]);
            break;
        case 3:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = previous ? previous[i] : 0;
                // The two neighbours are added as ints, so their sum keeps its ninth bit before it
                // is halved.
                row[i] = std::uint8_t(row[i] + (a + b) / 2);
            }
            break;
        case 4:
            for (std::size_t i = 0; i < rowBytes; ++i) {
                const int a = i >= bpp ? row[i - bpp] : 0;
                const int b = previous ? previous[i] : 0;
                const int c = previous && i >= bpp ? previous[i - bpp] : 0;
                row[i] = std::uint8_t(row[i] + paeth(a, b, c));
            }
            break;
        default: fail(PngError::Corrupt);
        }
        // The next row's filter needs this row in its restored form, so rows are handled from the
        // top down.
        previous = row;
        data += rowBytes + 1;
    }
}

struct Transparency {
    bool keyed = false;          // grey or RGB: one colour is transparent
    std::array<unsigned, 3> key{}; // at the picture's depth
    std::array<std::uint8_t, 256> paletteAlpha{};
};

struct Palette {
    std::array<std::uint32_t, 256> colours{}; // 0x00RRGGBB
    int size = 0;
};

unsigned sampleAt(const std::uint8_t* row, std::size_t index, int depth)
{
    switch (depth) {
    case 16: return unsigned(row[index * 2]) << 8 | row[index * 2 + 1];
    case 8: return row[index];
    default: {
        // Small samples are packed from the high bits down: at depth 2, sample 5 starts at bit 10,
        // so it is in byte 1, shifted right by 4.
        const std::size_t bit = index * std::size_t(depth);
        const unsigned shift = 8 - depth - unsigned(bit % 8);
        return (row[bit / 8] >> shift) & ((1u << depth) - 1u);
    }
    }
}

// Scales the depth's full range to 0..255: at depth 2, 2 becomes 2 * 255 / 3 = 170; at depth 16,
// 65535 becomes 255.
std::uint8_t toByte(unsigned sample, int depth)
{
    switch (depth) {
    case 16: return std::uint8_t((sample + 128) / 257);
    case 8: return std::uint8_t(sample);
    default: return std::uint8_t(sample * 255u / ((1u << depth) - 1u));
    }
}

// Gives 0xAARRGGBB with the colour not yet multiplied by alpha; finish does that where it is
// wanted.
std::uint32_t pixelOf(const Header& h, const Palette& palette, const Transparency& t, const std::uint8_t* row,
                      int x)
{
    const int d = h.depth;
    const std::size_t s = std::size_t(x) * std::size_t(h.channels());
    unsigned r = 0;
    unsigned g = 0;
    unsigned b = 0;
    unsigned a = 255;
    switch (h.colour) {
    case kGrey: {
        const unsigned v = sampleAt(row, s, d);
        r = g = b = toByte(v, d);
        // Compares the raw sample, because different 16-bit values can scale to the same byte.
        if (t.keyed && v == t.key[0])
            a = 0;
        break;
    }
    case kGreyAlpha:
        r = g = b = toByte(sampleAt(row, s, d), d);
        a = toByte(sampleAt(row, s + 1, d), d);
        break;
    case kRgb: {
        const unsigned vr = sampleAt(row, s, d);
        const unsigned vg = sampleAt(row, s + 1, d);
        const unsigned vb = sampleAt(row, s + 2, d);
        r = toByte(vr, d);
        g = toByte(vg, d);
        b = toByte(vb, d);
        if (t.keyed && vr == t.key[0] && vg == t.key[1] && vb == t.key[2])
            a = 0;
        break;
    }
    case kRgba:
        r = toByte(sampleAt(row, s, d), d);
        g = toByte(sampleAt(row, s + 1, d), d);
        b = toByte(sampleAt(row, s + 2, d), d);
        a = toByte(sampleAt(row, s + 3, d), d);
        break;
    case kPalette: {
        const unsigned index = sampleAt(row, s, d);
        // A palette may be shorter than the depth allows, so an index past its end can occur and
        // is refused.
        if (int(index) >= palette.size)
            fail(PngError::Corrupt);
        const std::uint32_t c = palette.colours[index];
        r = c >> 16 & 0xFF;
        g = c >> 8 & 0xFF;
        b = c & 0xFF;
        a = t.paletteAlpha[index];
        break;
    }
    }
    return a << 24 | r << 16 | g << 8 | b;
}

std::uint32_t finish(std::uint32_t argb, PngAlpha alpha)
{
    // Only the alpha is overwritten: a transparent pixel shows whatever colour the file stores for
    // it.
    if (alpha == PngAlpha::Dropped)
        return argb | 0xFF000000u;
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    // c * a / 255, rounded as Qt rounds it, so both front-ends blend the same pixels
    auto times = [a](std::uint32_t c) {
        // For c = 200 and a = 128, t is 25600 and the result (25600 + 100 + 128) >> 8 = 100.
        const std::uint32_t t = c * a;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return a << 24 | times(argb >> 16 & 0xFF) << 16 | times(argb >> 8 & 0xFF) << 8 | times(argb & 0xFF);
}

// Reads 13 bytes from `p`; the caller has checked the chunk's length.
Header readHeader(const std::uint8_t* p)
{
    Header h;
    const std::uint32_t width = bigEndian32(p);
    const std::uint32_t height = bigEndian32(p + 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        fail(PngError::Corrupt);
    // The product is taken in 64 bits so that it cannot wrap and slip under the limit.
    if (width > std::uint32_t(kMaxPngSide) || height > std::uint32_t(kMaxPngSide)
        || std::uint64_t(width) * height > kMaxPngPixels)
        fail(PngError::TooLarge);
    h.width = int(width);
    h.height = int(height);
    h.depth = p[8];
    h.colour = p[9];
    if (!validDepth(h.colour, h.depth))
        fail(PngError::Corrupt);
    if (p[10] != 0 || p[11] != 0 || p[12] > 1)
        fail(PngError::Unsupported);
    h.interlaced = p[12] == 1;
    return h;
}

PixelBuffer decode(std::span<const std::uint8_t> bytes, PngAlpha alpha)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
        fail(PngError::NotPng);

    Header header;
    bool haveHeader = false;
    Palette palette;
    Transparency transparency;
    // A tRNS chunk may cover only the first palette entries; the others stay opaque.
    transparency.paletteAlpha.fill(255);
    std::vector<std::uint8_t> compressed;
    bool ended = false;

    std::size_t pos = 8;
    while (!ended) {
        // Each chunk is checked to fit before `pos` moves past it, so `pos` stays within the data
        // and the subtraction cannot wrap.
        if (bytes.size() - pos < 8)
            fail(PngError::Truncated);
        const std::uint32_t length = bigEndian32(bytes.data() + pos);
        const std::uint8_t* type = bytes.data() + pos + 4;
        if (length > 0x7FFFFFFFu)
            fail(PngError::Corrupt);
        for (int i = 0; i < 4; ++i) {
            // Setting bit 0x20 turns capitals into small letters, so one range test accepts both
            // cases.
            const std::uint8_t c = std::uint8_t(type[i] | 0x20);
            if (c < 'a' || c > 'z')
                fail(PngError::Corrupt);
        }
        if (bytes.size() - pos - 8 < std::size_t(length) + 4)
            fail(PngError::Truncated);
        const std::uint8_t* data = type + 4;
        // The checksum covers the four type bytes and the data, but not the length field.
        if (crc32(type, std::size_t(length) + 4) != bigEndian32(data + length))
            fail(PngError::Corrupt);
        // The 12 bytes are the length, type and checksum fields around the data.
        pos += 12 + std::size_t(length);

        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        if (!haveHeader) {
            if (!is("IHDR") || length != 13)
                fail(PngError::Corrupt);
            header = readHeader(data);
            haveHeader = true;
        } else if (is("IHDR")) {
            fail(PngError::Corrupt);
        } else if (is("PLTE")) {
            // A second palette is refused, and so is one that comes after picture data.
            if (length == 0 || length % 3 != 0 || length / 3 > 256 || palette.size != 0 || !compressed.empty())
                fail(PngError::Corrupt);
            palette.size = int(length / 3);
            for (int i = 0; i < palette.size; ++i)
                palette.colours[i] = std::uint32_t(data[i * 3]) << 16 | std::uint32_t(data[i * 3 + 1]) << 8
                    | data[i * 3 + 2];
        } else if (is("tRNS")) {
            if (header.colour == kPalette) {
                // If no palette has come yet its size is 0, so any entry here is refused.
                if (length > std::uint32_t(palette.size))
                    fail(PngError::Corrupt);
                std::copy(data, data + length, transparency.paletteAlpha.begin());
            } else if (header.colour == kGrey || header.colour == kRgb) {
                const std::uint32_t samples = header.colour == kGrey ? 1 : 3;
                if (length != samples * 2)
                    fail(PngError::Corrupt);
                transparency.keyed = true;
                for (std::uint32_t i = 0; i < samples; ++i)
                    transparency.key[i] = unsigned(data[i * 2]) << 8 | data[i * 2 + 1];
            }
        } else if (is("IDAT")) {
            // The pieces form one zlib stream that may be split anywhere, even inside a code, so
            // they are joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (is("IEND")) {
            ended = true;
        } else if (!(type[0] & 0x20)) {
            fail(PngError::Unsupported); // a critical chunk unknown here
        }
    }
    if (compressed.empty() || (header.colour == kPalette && palette.size == 0))
        fail(PngError::Corrupt);

    // The result has exactly rawSize bytes, which is what keeps the walk over the passes below
    // inside the buffer.
    std::vector<std::uint8_t> raw = Inflater(compressed, rawSize(header)).run();

    PixelBuffer pixels(header.width, header.height, 1, 0);
    // Filters work on whole bytes, so pixels smaller than a byte use a step of 1; 16-bit RGB uses
    // 6.
    const std::size_t bpp = std::max<std::size_t>(1, std::size_t(header.bitsPerPixel()) / 8);
    std::uint8_t* at = raw.data();
    for (const Pass& pass : passesOf(header)) {
        const int w = passSize(header.width, pass.x0, pass.dx);
        const int h = passSize(header.height, pass.y0, pass.dy);
        if (w == 0 || h == 0)
            continue;
        const std::size_t rowBytes = header.rowBytes(w);
        unfilter(at, h, rowBytes, bpp);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = at + std::size_t(y) * (rowBytes + 1) + 1;
            std::uint32_t* out = pixels.row(pass.y0 + y * pass.dy);
            // Spreads the pass over the picture: in the second interlace pass, x = 1 lands in
            // column 4 + 8 = 12.
            for (int x = 0; x < w; ++x)
                out[pass.x0 + x * pass.dx] = finish(pixelOf(header, palette, transparency, row, x), alpha);
        }
        // The passes follow one another without gaps, and an empty one has no bytes, so skipping
        // it needs no step.
        at += std::size_t(h) * (rowBytes + 1);
    }
    return pixels;
}

} // namespace

// Only Failure is caught; running out of memory still reaches the caller as an exception.
PngImage decodePng(std::span<const std::uint8_t> bytes, PngAlpha alpha)
{
    try {
        return {decode(bytes, alpha), PngError::None};
    } catch (const Failure& failure) {
        return {{}, failure.error};
    }
}

// Drops the error code: a text that doesn't decode gives the same null picture as an empty one.
PixelBuffer pictureOfBagText(std::string_view text)
{
    if (text.empty())
        return {};
    return decodePng(decodeBase64(text), PngAlpha::Dropped).pixels;
}

} // namespace runtime
