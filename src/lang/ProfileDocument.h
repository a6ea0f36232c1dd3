#pragma once

// A profile (INI) file held in memory, line by line, with the reading and writing rules
// of the Windows profile functions:
//
// - a line "[name]" opens a section (the name runs to the line's last "]", blanks around
//   it dropped); other lines are keys: the name before the first "=", the value after it,
//   blanks around both dropped; a line without "=" is a key without a value (it reads as
//   missing); a line of blanks is blank;
// - section and key names match without regard to case; the first section of a name and
//   the first key of a name in it are the ones used;
// - lines before the first section belong to no section and are never found;
// - comments (";" lines) are keys whose names no caller asks for;
// - lines end with CR LF, LF or a lone CR; the last line may lack its end;
// - names and values end at a NUL, as C strings do.
//
// A write changes only the line it concerns: the key's line in place, or a new line after
// the last non-blank line of its section, or a new section at the end of the file after
// a blank line. Every other byte of the file stays as it was. New lines take the file's
// line end (CR LF for a new file) and its encoding; a file without a byte-order mark keeps
// none, and a write that would make its first bytes read as another encoding is refused.

#include "lang/ProfileText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

class ProfileDocument {
public:
    enum class WriteResult {
        Unchanged, // the file already gives that value for the key
        Changed,
        Rejected,  // a name or a value the file cannot hold; the document is untouched
    };

    // An empty document: what a missing file reads as, and what a new file starts as.
    ProfileDocument();
    // Any bytes are accepted; what cannot be parsed reads as what it looks like.
    static ProfileDocument parse(std::string_view bytes);

    // The value as the file holds it (blanks around it dropped, nothing else done);
    // nullopt when the section, the key or its "=" is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Rejected: an empty section or key name, a line break or NUL anywhere, "=" in the
    // key or "[" at its start (the file would read another key back), a character the
    // file's encoding cannot hold, a UTF-16 file cut in the middle of a character where
    // the line would go, or a file without a byte-order mark whose encoding would no longer
    // be recognised after the write. The value is written as given, blanks included.
    WriteResult setValue(std::string_view section, std::string_view key, std::string_view value);
    // What setValue would answer, without changing anything; Changed stands for "may change"
    // (a character the encoding lacks is only found out by setValue).
    WriteResult checkValue(std::string_view section, std::string_view key, std::string_view value) const;

    std::string bytes() const;
    ProfileEncoding encoding() const { return m_encoding; }

private:
    enum class LineKind : std::uint8_t { Blank, Section, Key };
    // A line as its bytes in m_text (its end after them) and what it is. A record is 12
    // bytes whatever the file holds, and consecutive blank lines share one, so that a file
    // of blank lines or of one short key per line costs a few times its size: names and
    // values are read again from the bytes when asked for, the hash of the folded name
    // finding the candidates.
    struct Line {
        std::uint32_t at = 0;   // offset of the line's bytes in m_text
        std::uint32_t bits = 0; // its size without its end (kSizeBits), its end's size, its kind
        std::uint32_t hash = 0; // of the folded name of a section or a key
    };
    static constexpr unsigned kSizeBits = 27;
    static constexpr std::uint32_t kMaxLineBytes = (std::uint32_t(1) << kSizeBits) - 1;
    static std::uint32_t rawSize(const Line& line) { return line.bits & kMaxLineBytes; }
    static std::uint32_t endSize(const Line& line) { return (line.bits >> kSizeBits) & 7; }
    static LineKind kindOf(const Line& line) { return static_cast<LineKind>(line.bits >> (kSizeBits + 3)); }
    static std::uint32_t packBits(std::size_t raw, std::size_t end, LineKind kind);

    // What a line's text says: a section's or a key's name, and a key's value.
    struct Parsed {
        LineKind kind = LineKind::Blank;
        std::string name;   // as written (UTF-8)
        std::string folded; // case-folded, for matching
        std::optional<std::string> value; // when the line holds "="
    };
    static Parsed parseText(const std::string& text);
    Parsed parsed(const Line& line) const;
    std::string_view rawOf(const Line& line) const;
    std::string_view endOf(const Line& line) const;
    static std::uint32_t hashOf(std::string_view folded);
    // The bytes appended to m_text as a new line; nullopt when longer than a line can be.
    std::optional<Line> appendLine(std::string_view raw, std::string_view end, LineKind kind, std::uint32_t hash);

    std::optional<std::size_t> findSection(const std::string& folded) const;
    // [begin, end) of the lines of the section whose header is at `header`.
    std::size_t sectionEnd(std::size_t header) const;
    std::optional<std::size_t> findKey(std::size_t header, const std::string& folded) const;
    std::string encodedLineEnd() const;
    bool lastLineCanTakeAnEnd() const;
    bool terminateLastLine();
    std::optional<Line> makeLine(std::string_view text, LineKind kind, std::string_view end);
    WriteResult applyValue(std::string_view sectionName, std::string_view keyName, std::string_view value);
    // Whether a change at this line can reach the bytes the encoding is recognised by.
    bool withinEncodingSample(std::size_t line) const;
    std::string leadingBytes(std::size_t count) const;

    ProfileEncoding m_encoding = ProfileEncoding::Ansi;
    bool m_marked = false; // the file starts with its encoding's byte-order mark
    std::string m_lineEnd; // the file's line end, UTF-8; CR LF when it has none yet
    // The file's bytes after its mark, then those of lines written since; a rewritten line
    // leaves its old bytes unused.
    std::string m_text;
    std::vector<Line> m_lines;
};

} // namespace lang
