/*
 * Walks the directory of a compiled help file held in memory and collects the entry names.
 * chmDirectory goes from the ITSF header to the ITSP header, then along the chain of PMGL chunks,
 * taking names in stored order. Reader wraps the bytes: has, tagAt, le and encint check their
 * range, while bytes relies on the caller having done so. A failed check gives up with nullopt, so
 * names already collected are dropped.
 */
#include "ChmDirectory.h"

#include <cstdint>

namespace helpcheck {

namespace {

constexpr std::size_t kDirectoryOffsetField = 0x48;   // ITSF: header section 1, the directory
constexpr std::size_t kItspHeaderLengthField = 0x08;
constexpr std::size_t kItspChunkSizeField = 0x10;
constexpr std::size_t kItspFirstListingField = 0x20;
constexpr std::size_t kItspChunkCountField = 0x2C;
constexpr std::size_t kPmglFreeSpaceField = 0x04;
constexpr std::size_t kPmglNextField = 0x10;
constexpr std::size_t kPmglEntries = 0x14;

class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    // Compares by subtraction because at + count could wrap for a huge offset taken from the file.
    bool has(std::size_t at, std::size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    bool tagAt(std::size_t at, std::string_view tag) const { return has(at, tag.size()) && m_bytes.substr(at, tag.size()) == tag; }

    std::optional<std::uint64_t> le(std::size_t at, std::size_t width) const
    {
        if (!has(at, width))
            return std::nullopt;
        std::uint64_t value = 0;
        // Goes from the last byte down, as the first is the least significant: the bytes 60 00
        // give 0x60.
        for (std::size_t i = width; i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[at + i]);
        return value;
    }

    // The directory's variable-length numbers: 7 bits a byte, most significant first.
    std::optional<std::uint64_t> encint(std::size_t& at, std::size_t end) const
    {
        // Moves at past each byte it reads, also when it fails. Nine bytes of 7 bits make 63, so
        // value can't overflow; 81 00 gives 1 * 128 + 0 = 128.
        std::uint64_t value = 0;
        for (int i = 0; i < 9 && at < end; ++i) {
            const auto byte = static_cast<unsigned char>(m_bytes[at++]);
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }

    std::string_view bytes(std::size_t at, std::size_t count) const { return m_bytes.substr(at, count); }

private:
    std::string_view m_bytes;
};

} // namespace

std::optional<std::vector<std::string>> chmDirectory(std::string_view bytes)
{
    const Reader in(bytes);
    if (!in.tagAt(0, "ITSF"))
        return std::nullopt;
    const auto directory = in.le(kDirectoryOffsetField, 8);
    if (!directory || !in.tagAt(*directory, "ITSP"))
        return std::nullopt;
    const auto headerLength = in.le(*directory + kItspHeaderLengthField, 4);
    const auto chunkSize = in.le(*directory + kItspChunkSizeField, 4);
    const auto first = in.le(*directory + kItspFirstListingField, 4);
    const auto chunks = in.le(*directory + kItspChunkCountField, 4);
    // A chunk smaller than kPmglEntries would make the subtraction in the free-space check below
    // wrap.
    if (!headerLength || !chunkSize || !first || !chunks || *chunkSize < kPmglEntries)
        return std::nullopt;

    std::vector<std::string> names;
    std::uint64_t chunk = *first;
    // Follow the listing chunks' chain; no chain is longer than the number of chunks.
    for (std::uint64_t visited = 0; chunk != 0xFFFFFFFFu; ++visited) {
        // With 3 chunks, a chain 0, 1, 0, 1 is refused at its fourth step, where visited is 3.
        if (visited >= *chunks || chunk >= *chunks)
            return std::nullopt;
        const std::size_t start = *directory + *headerLength + chunk * *chunkSize;
        if (!in.has(start, *chunkSize) || !in.tagAt(start, "PMGL"))
            return std::nullopt;
        const auto freeSpace = in.le(start + kPmglFreeSpaceField, 4);
        const auto next = in.le(start + kPmglNextField, 4);
        if (!freeSpace || !next || *freeSpace > *chunkSize - kPmglEntries)
            return std::nullopt;
        // The free space lies at the chunk's tail; after the check above, end is never before the
        // first entry.
        const std::size_t end = start + *chunkSize - *freeSpace;
        std::size_t at = start + kPmglEntries;
        while (at < end) {
            const auto length = in.encint(at, end);
            // bytes doesn't check the count, so the length has to fit before the name is taken.
            if (!length || *length > end - at)
                return std::nullopt;
            names.emplace_back(in.bytes(at, *length));
            at += *length;
            for (int field = 0; field < 3; ++field) // section, offset, length
                if (!in.encint(at, end))
                    return std::nullopt;
        }
        chunk = *next;
    }
    return names;
}

} // namespace helpcheck
