#pragma once

// PNG files made by hand for the decoder's tests: chunks with their checksums, zlib streams of
// stored blocks or fixed codes, rows under each filter and Adam7 passes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pngfiles {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t crcOf(const Bytes& bytes, std::size_t from = 0)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

inline Bytes chunk(const std::string& type, const Bytes& data)
{
    Bytes out;
    put32(out, std::uint32_t(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, crcOf(typed));
    return out;
}

inline Bytes header(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace = 0)
{
    Bytes h;
    put32(h, width);
    put32(h, height);
    h.insert(h.end(), {std::uint8_t(depth), std::uint8_t(colour), 0, 0, std::uint8_t(interlace)});
    return h;
}

// Adler-32 from its definition: a = 1 + the bytes, b = the sum of each step's a.
inline std::uint32_t adlerOf(const Bytes& data)
{
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        a += data[i];
        b += 1 + std::uint64_t(data.size() - i) * data[i];
    }
    return std::uint32_t(b % 65521u) << 16 | std::uint32_t(a % 65521u);
}

// A zlib stream of stored blocks of at most `block` bytes.
inline Bytes zlibStored(const Bytes& raw, std::size_t block = 65535)
{
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(block, raw.size() - at);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.insert(out.end(), {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    put32(out, adlerOf(raw));
    return out;
}

// Writes one block of fixed codes, literal by literal, with (length, distance) copies.
class FixedBlock {
public:
    FixedBlock() { bits(1, 1), bits(1, 2); } // the last block, fixed codes

    FixedBlock& literal(std::uint8_t v)
    {
        if (v < 144)
            code(0x30u + v, 8);
        else
            code(0x190u + (v - 144u), 9);
        return *this;
    }
    // A copy of 3 to 10 bytes from 1 to 4 bytes back: codes without extra bits.
    FixedBlock& copy(int length, int distance)
    {
        code(unsigned(length - 3 + 1), 7); // length symbols 257..264 are codes 1..8
        code(unsigned(distance - 1), 5);
        return *this;
    }
    // The end of the block and the stream's checksum of `raw`.
    Bytes finish(const Bytes& raw)
    {
        code(0, 7);
        if (m_count > 0)
            m_bytes.push_back(std::uint8_t(m_buffer));
        Bytes out{0x78, 0x01};
        out.insert(out.end(), m_bytes.begin(), m_bytes.end());
        put32(out, adlerOf(raw));
        return out;
    }

private:
    void bits(unsigned value, int n)
    {
        m_buffer |= value << m_count;
        m_count += n;
        while (m_count >= 8) {
            m_bytes.push_back(std::uint8_t(m_buffer));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(unsigned value, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            bits(value >> i & 1u, 1);
    }

    Bytes m_bytes;
    unsigned m_buffer = 0;
    int m_count = 0;
};

inline Bytes png(const Bytes& ihdr, const Bytes& zlib, const std::vector<Bytes>& before = {})
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Bytes h = chunk("IHDR", ihdr);
    out.insert(out.end(), h.begin(), h.end());
    for (const Bytes& c : before)
        out.insert(out.end(), c.begin(), c.end());
    const Bytes d = chunk("IDAT", zlib);
    out.insert(out.end(), d.begin(), d.end());
    const Bytes e = chunk("IEND", {});
    out.insert(out.end(), e.begin(), e.end());
    return out;
}

inline int paethOf(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Rows of `rowBytes` bytes each filtered with `filter` (0 to 4), each led by its filter byte.
inline Bytes filtered(const Bytes& rows, std::size_t rowBytes, std::size_t bpp, int filter)
{
    Bytes out;
    for (std::size_t y = 0; y * rowBytes < rows.size(); ++y) {
        out.push_back(std::uint8_t(filter));
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int x = rows[y * rowBytes + i];
            const int a = i >= bpp ? rows[y * rowBytes + i - bpp] : 0;
            const int b = y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
            const int c = y > 0 && i >= bpp ? rows[(y - 1) * rowBytes + i - bpp] : 0;
            const int predicted[] = {0, a, b, (a + b) / 2, paethOf(a, b, c)};
            out.push_back(std::uint8_t(x - predicted[filter]));
        }
    }
    return out;
}

} // namespace pngfiles
