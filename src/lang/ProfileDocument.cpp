/*
 * Turns the bytes of a profile file into line records and answers reads and writes on them.
 * Parsing settles the encoding and the line end, copies the text without its mark and keeps an
 * offset, sizes, a kind and a name hash per record. Lookups find the section, then the key in it,
 * and decode a line again only when its hash matches. A write is checked first, then its new lines
 * are appended to m_text while the old bytes stay where they are. The order of the file is
 * therefore that of m_lines, not that of m_text, and output must walk the records.
 */
#include "ProfileDocument.h"

#include "text/CaseFold.h"

#include <algorithm>
#include <cstdint>

namespace lang {

namespace {

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
constexpr std::string_view kNewFileLineEnd = "\r\n";

bool holdsLineBreakOrNul(std::string_view text)
{
    // The length is given because a view made from the bare literal would stop at its NUL and miss
    // that character.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Calls emit(contentBegin, contentEnd, nextLine) for each line of `body`.
template <typename Emit>
void splitLines(std::string_view body, std::size_t unitSize, bool bigEndian, Emit emit)
{
    // Reads one code unit at a byte offset. In UTF-16 a byte 0D or 0A can be half of another
    // character, so line ends are looked for in whole units.
    auto unitAt = [&](std::size_t i) -> char16_t {
        if (unitSize == 1)
            return static_cast<unsigned char>(body[i]);
        const auto first = static_cast<unsigned char>(body[i]);
        const auto second = static_cast<unsigned char>(body[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    const std::size_t lastUnit = body.size() - body.size() % unitSize; // an odd last byte stays content
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < lastUnit) {
        // With one-byte units the search jumps straight to the next line end. When none is left,
        // the rest is emitted after the loop.
        if (unitSize == 1) {
            i = body.find_first_of("\r\n", i);
            if (i == std::string_view::npos)
                break;
        }
        const char16_t unit = unitAt(i);
        if (unit != kCarriageReturn && unit != kLineFeed) {
            i += unitSize;
            continue;
        }
        // CR LF counts as one end, a lone CR or LF as one each: "a\r\nb" gives emit(0, 1, 3), then
        // emit(3, 4, 4) for the last line, whose empty end shows that it has none.
        std::size_t next = i + unitSize;
        if (unit == kCarriageReturn && next < lastUnit && unitAt(next) == kLineFeed)
            next += unitSize;
        emit(begin, i, next);
        begin = i = next;
    }
    if (begin < body.size())
        emit(begin, body.size(), body.size());
}

} // namespace

ProfileDocument::ProfileDocument()
    : m_lineEnd(kNewFileLineEnd)
{
}

std::uint32_t ProfileDocument::packBits(std::size_t raw, std::size_t end, LineKind kind)
{
    // From the low bit up: 27 bits of size, 3 bits of end size (CR LF in UTF-16 takes 4 bytes), 2
    // bits of kind. A key line "a=123" ended by a one-byte CR LF packs as 5 | 2 << 27 | 2 << 30.
    // The size is not masked, so callers must keep it within kMaxLineBytes or it would spill into
    // the end size.
    return static_cast<std::uint32_t>(raw) | static_cast<std::uint32_t>(end) << kSizeBits
        | static_cast<std::uint32_t>(kind) << (kSizeBits + 3);
}

std::string_view ProfileDocument::rawOf(const Line& line) const
{
    return std::string_view(m_text).substr(line.at, rawSize(line));
}

std::string_view ProfileDocument::endOf(const Line& line) const
{
    return std::string_view(m_text).substr(line.at + rawSize(line), endSize(line));
}

std::uint32_t ProfileDocument::hashOf(std::string_view folded)
{
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : folded)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument document;
    document.m_encoding = detectEncoding(bytes);
    const std::string_view body = withoutByteOrderMark(bytes, document.m_encoding);
    // A body shorter than the input means that a mark was cut off. Offsets in the records count
    // from after it, and leadingBytes puts it back.
    document.m_marked = body.size() < bytes.size();
    document.m_text = body;
    const std::size_t unitSize = codeUnitSize(document.m_encoding);
    const bool bigEndian = document.m_encoding == ProfileEncoding::Utf16Be;
    // The records counted first, so that the vector is made once at its size: growing it
    // would hold the old and the new one at a time.
    std::size_t records = 0;
    bool afterBlank = false;
    splitLines(body, unitSize, bigEndian, [&](std::size_t begin, std::size_t contentEnd, std::size_t) {
        // NUL is in the set so that UTF-16 blanks, such as the bytes 20 00, pass without being
        // decoded. The count only sizes the vector; the second pass decides what each line is.
        const bool blank = body.substr(begin, contentEnd - begin).find_first_not_of(std::string_view(" \t\0", 3))
            == std::string_view::npos;
        records += blank && afterBlank ? 0 : 1;
        afterBlank = blank;
    });
    document.m_lines.reserve(records);
    bool lineEndKnown = false;
    splitLines(body, unitSize, bigEndian, [&](std::size_t begin, std::size_t contentEnd, std::size_t next) {
        const std::string_view end = body.substr(contentEnd, next - contentEnd);
        // The first line end met becomes the one for new lines, even when the file mixes several.
        // Existing lines keep their own.
        if (!lineEndKnown && !end.empty()) {
            document.m_lineEnd = decodeText(end, document.m_encoding);
            lineEndKnown = true;
        }
        const Parsed text = parseText(decodeText(body.substr(begin, contentEnd - begin), document.m_encoding));
        std::vector<Line>& lines = document.m_lines;
        if (text.kind == LineKind::Blank && !lines.empty() && kindOf(lines.back()) == LineKind::Blank
            && contentEnd - lines.back().at <= kMaxLineBytes) {
            // One more blank line: its record grows over it.
            lines.back().bits = packBits(contentEnd - lines.back().at, end.size(), LineKind::Blank);
            return;
        }
        // A line longer than a record can tell (128 MiB, far beyond any file read) goes on in
        // records that only hold its bytes.
        LineKind kind = text.kind;
        std::uint32_t hash = text.kind == LineKind::Blank ? 0 : hashOf(text.folded);
        // The test at == begin lets an empty line through once, as a record of size 0. After the
        // first piece, kind and hash are cleared so that the rest of a long line is never matched
        // as a key or a section.
        for (std::size_t at = begin; at < contentEnd || at == begin; kind = LineKind::Blank, hash = 0) {
            const std::size_t size = std::min<std::size_t>(contentEnd - at, kMaxLineBytes);
            const bool last = at + size == contentEnd;
            lines.push_back(Line{static_cast<std::uint32_t>(at), packBits(size, last ? end.size() : 0, kind), hash});
            at += size;
            if (last)
                break;
        }
    });
    return document;
}

ProfileDocument::Parsed ProfileDocument::parseText(const std::string& text)
{
    Parsed line;
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty())
        return line;
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.rfind(']');
        // The last "]" closes the name, so "[a]b] x" is the section "a]b". A line that starts with
        // "[" but has no "]" falls through and is read as a key.
        if (close != std::string_view::npos && close > 0) {
            line.kind = LineKind::Section;
            line.name = untilNul(trimBlanks(trimmed.substr(1, close - 1)));
            line.folded = text::foldCase(line.name);
            return line;
        }
    }
    line.kind = LineKind::Key;
    const std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        line.name = untilNul(trimmed);
    } else {
        // Only the first "=" separates: " k = v=w " gives the name "k" and the value "v=w".
        // Without "=" the value stays nullopt, which differs from the empty value of "k=".
        line.name = untilNul(trimBlanks(trimmed.substr(0, equals)));
        line.value = std::string(untilNul(trimBlanks(trimmed.substr(equals + 1))));
    }
    line.folded = text::foldCase(line.name);
    return line;
}

ProfileDocument::Parsed ProfileDocument::parsed(const Line& line) const
{
    // A blank record may hold several lines or a piece of a long one, so its bytes must not be
    // parsed as a single line.
    if (kindOf(line) == LineKind::Blank)
        return {};
    return parseText(decodeText(rawOf(line), m_encoding));
}

std::optional<std::size_t> ProfileDocument::findSection(const std::string& folded) const
{
    const std::uint32_t hash = hashOf(folded);
    // The hash spares decoding nearly every line; the folded names are still compared, since two
    // names can share a hash. Scanning from the top makes the first section of a name win.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (kindOf(m_lines[i]) == LineKind::Section && m_lines[i].hash == hash && parsed(m_lines[i]).folded == folded)
            return i;
    return std::nullopt;
}

std::size_t ProfileDocument::sectionEnd(std::size_t header) const
{
    // The section runs to the next header or to the end of the file, so the result can be
    // m_lines.size() and is not always a valid index.
    std::size_t i = header + 1;
    while (i < m_lines.size() && kindOf(m_lines[i]) != LineKind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> ProfileDocument::findKey(std::size_t header, const std::string& folded) const
{
    const std::uint32_t hash = hashOf(folded);
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (kindOf(m_lines[i]) == LineKind::Key && m_lines[i].hash == hash && parsed(m_lines[i]).folded == folded)
            return i;
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const std::string sectionName = text::foldCase(trimBlanks(section));
    const std::string keyName = text::foldCase(trimBlanks(key));
    // An empty name is refused here, as a header "[]" or a line "=x" does parse to an empty name
    // and would otherwise be found.
    if (sectionName.empty() || keyName.empty())
        return std::nullopt;
    const auto header = findSection(sectionName);
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, keyName);
    if (!line)
        return std::nullopt;
    return parsed(m_lines[*line]).value;
}

std::string ProfileDocument::encodedLineEnd() const
{
    return encodeText(m_lineEnd, m_encoding).value_or(std::string(kNewFileLineEnd));
}

// A UTF-16 file of an odd length ends in half a character: a line end after it would
// misalign every character that follows.
bool ProfileDocument::lastLineCanTakeAnEnd() const
{
    return m_lines.empty() || endSize(m_lines.back()) != 0 || rawSize(m_lines.back()) % codeUnitSize(m_encoding) == 0;
}

// False when the line would be longer than a record can tell.
bool ProfileDocument::terminateLastLine()
{
    if (m_lines.empty() || endSize(m_lines.back()) != 0)
        return true;
    Line& last = m_lines.back();
    const std::string end = encodedLineEnd();
    if (last.at + rawSize(last) != m_text.size()) { // lines written since follow its bytes: moved to the end
        // Copied out first, because rawOf is a view into m_text and appending can reallocate it.
        // The move is needed since a line's end must directly follow its bytes.
        const std::string raw(rawOf(last));
        last.at = static_cast<std::uint32_t>(m_text.size());
        m_text += raw;
    }
    m_text += end;
    last.bits = packBits(rawSize(last), end.size(), kindOf(last));
    return true;
}

std::optional<ProfileDocument::Line> ProfileDocument::appendLine(std::string_view raw, std::string_view end,
                                                                LineKind kind, std::uint32_t hash)
{
    // Offsets are 32 bits wide and sizes 27, so both limits are checked before anything is
    // appended.
    if (raw.size() > kMaxLineBytes || m_text.size() + raw.size() + end.size() > UINT32_MAX)
        return std::nullopt;
    Line line;
    line.at = static_cast<std::uint32_t>(m_text.size());
    line.bits = packBits(raw.size(), end.size(), kind);
    line.hash = hash;
    m_text += raw;
    m_text += end;
    return line;
}

std::optional<ProfileDocument::Line> ProfileDocument::makeLine(std::string_view text, LineKind kind, std::string_view end)
{
    auto raw = encodeText(text, m_encoding);
    if (!raw)
        return std::nullopt;
    // The text is read back from its encoded bytes, so kind and hash are those a fresh parse of
    // the file would give. Text that would read back as another kind of line is refused.
    const Parsed line = parseText(decodeText(*raw, m_encoding));
    if (line.kind != kind)
        return std::nullopt;
    return appendLine(*raw, end, kind, hashOf(line.folded));
}

ProfileDocument::WriteResult ProfileDocument::checkValue(std::string_view section, std::string_view key,
                                                         std::string_view value) const
{
    const std::string_view sectionName = trimBlanks(section);
    const std::string_view keyName = trimBlanks(key);
    // A key "a=b" with the value "c" would be written "a=b=c" and read back as the key "a". Breaks
    // and NUL are looked for in the untrimmed arguments.
    if (sectionName.empty() || keyName.empty() || holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key)
        || holdsLineBreakOrNul(value) || keyName.find('=') != std::string_view::npos || keyName.front() == '[')
        return WriteResult::Rejected;
    // Values are compared without the blanks around them, so writing " x " over "x" is no change.
    // A key line without "=" has no value and counts as changed even for an empty one.
    if (const auto header = findSection(text::foldCase(sectionName)))
        if (const auto existing = findKey(*header, text::foldCase(keyName)))
            if (const auto current = parsed(m_lines[*existing]).value; current && *current == trimBlanks(value))
                return WriteResult::Unchanged;
    return WriteResult::Changed;
}

ProfileDocument::WriteResult ProfileDocument::setValue(std::string_view section, std::string_view key,
                                                       std::string_view value)
{
    if (const WriteResult check = checkValue(section, key, value); check != WriteResult::Changed)
        return check;
    // Only a file without a mark is recognised by its text, and only by its first bytes.
    std::optional<std::vector<Line>> before;
    const std::size_t textBefore = m_text.size();
    if (!m_marked) {
        const auto header = findSection(text::foldCase(trimBlanks(section)));
        // The first line the write can touch: the section's header when it exists, otherwise the
        // last line, which may gain an end before the new section follows.
        const std::size_t first = header ? *header : (m_lines.empty() ? 0 : m_lines.size() - 1);
        if (withinEncodingSample(first))
            before = m_lines;
    }
    const WriteResult result = applyValue(trimBlanks(section), trimBlanks(key), value);
    if (result == WriteResult::Changed && before && detectEncoding(leadingBytes(kEncodingSampleBytes)) != m_encoding) {
        // Restoring the records and cutting m_text to its old size undoes the write completely,
        // because applyValue only appends to m_text.
        m_lines = std::move(*before);
        m_text.resize(textBefore);
        return WriteResult::Rejected;
    }
    return result;
}

bool ProfileDocument::withinEncodingSample(std::size_t line) const
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < line && i < m_lines.size() && offset < kEncodingSampleBytes; ++i)
        offset += rawSize(m_lines[i]) + endSize(m_lines[i]);
    return offset < kEncodingSampleBytes;
}

std::string ProfileDocument::leadingBytes(std::size_t count) const
{
    std::string out(m_marked ? byteOrderMark(m_encoding) : std::string_view());
    // Whole lines are added until the count is reached, so the result can be longer than asked.
    // One append takes a line with its end, as the two lie side by side.
    for (std::size_t i = 0; i < m_lines.size() && out.size() < count; ++i)
        out.append(m_text, m_lines[i].at, rawSize(m_lines[i]) + endSize(m_lines[i]));
    return out;
}

ProfileDocument::WriteResult ProfileDocument::applyValue(std::string_view sectionName, std::string_view keyName,
                                                         std::string_view value)
{
    const auto header = findSection(text::foldCase(sectionName));
    if (header) {
        if (const auto existing = findKey(*header, text::foldCase(keyName))) {
            const Line old = m_lines[*existing];
            // A copy, not a view: makeLine appends to m_text and may move it. An empty end stays
            // empty, so a last line without an end keeps lacking one.
            const std::string end(endOf(old));
            // The name is taken from the file, so its spelling there survives a write that uses
            // another case.
            auto replacement = makeLine(parsed(old).name + '=' + std::string(value), LineKind::Key, end);
            if (!replacement)
                return WriteResult::Rejected;
            m_lines[*existing] = *replacement;
            return WriteResult::Changed;
        }
        std::size_t at = sectionEnd(*header);
        // Steps back over trailing blank lines, but not past the header. With the header at 0,
        // keys at 1 and 2, blanks at 3 and the next section at 4, the new key goes in at 3.
        while (at > *header + 1 && kindOf(m_lines[at - 1]) == LineKind::Blank)
            --at;
        if (at == m_lines.size() && !lastLineCanTakeAnEnd())
            return WriteResult::Rejected;
        // The line is made before the last one gets its end, so a refusal leaves the records as
        // they were. Bytes already appended belong to no record and are not written out.
        auto added = makeLine(std::string(keyName) + '=' + std::string(value), LineKind::Key, encodedLineEnd());
        if (!added)
            return WriteResult::Rejected;
        if (at == m_lines.size())
            terminateLastLine();
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), *added);
        return WriteResult::Changed;
    }

    if (!lastLineCanTakeAnEnd())
        return WriteResult::Rejected;
    const std::string end = encodedLineEnd();
    auto headerLine = makeLine('[' + std::string(sectionName) + ']', LineKind::Section, end);
    auto keyLine = makeLine(std::string(keyName) + '=' + std::string(value), LineKind::Key, end);
    if (!headerLine || !keyLine)
        return WriteResult::Rejected;
    terminateLastLine();
    // Setting y=2 in a new section B of "[A]\r\nx=1" gives "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n". An
    // empty document or one that already ends in a blank line gets no separator.
    if (!m_lines.empty() && kindOf(m_lines.back()) != LineKind::Blank)
        if (const auto blank = appendLine({}, end, LineKind::Blank, 0))
            m_lines.push_back(*blank);
    m_lines.push_back(*headerLine);
    m_lines.push_back(*keyLine);
    return WriteResult::Changed;
}

std::string ProfileDocument::bytes() const
{
    return leadingBytes(std::string::npos);
}

} // namespace lang
