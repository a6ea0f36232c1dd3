/*
 * Parses a profile's bytes into lines that keep their raw bytes beside the decoded names and
 * values, so that joining the lines gives the input back. Lookups walk the list with case-folded
 * names: first the section header, then the keys up to the next header. setValue runs checkValue
 * first, lets applyValue edit the list, and puts the old list back if the result would be detected
 * as another encoding. The encoding, the mark flag and the line end are settled by parse and
 * decide how new lines are built.
 */
#include "ProfileDocument.h"

#include "text/CaseFold.h"

namespace lang {

namespace {

constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
constexpr std::string_view kNewFileLineEnd = "\r\n";

bool holdsLineBreakOrNul(std::string_view text)
{
    // The length is given because the literal holds a NUL: without it the view would stop there
    // and only CR and LF would be searched for.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Calls emit(contentBegin, contentEnd, nextLine) for each line of `body`.
template <typename Emit>
void splitLines(std::string_view body, std::size_t unitSize, bool bigEndian, Emit emit)
{
    auto unitAt = [&](std::size_t i) -> char16_t {
        if (unitSize == 1)
            return static_cast<unsigned char>(body[i]);
        const auto first = static_cast<unsigned char>(body[i]);
        const auto second = static_cast<unsigned char>(body[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    // A UTF-16 body of 7 bytes gives 6 here: byte 6 is not read as a unit, which would run past
    // the end, but the last emit still includes it.
    const std::size_t lastUnit = body.size() - body.size() % unitSize; // an odd last byte stays content
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < lastUnit) {
        // One-byte text can jump to the next break. UTF-16 has to go unit by unit, since a 0x0A
        // byte may be half of another character, such as U+010A.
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
        std::size_t next = i + unitSize;
        // CR LF is one end, a lone CR is an end too: "a\r\nb" emits (0, 1, 3) and then (3, 4, 4).
        if (unit == kCarriageReturn && next < lastUnit && unitAt(next) == kLineFeed)
            next += unitSize;
        emit(begin, i, next);
        begin = i = next;
    }
    // Text after the last break is a line with an empty end. A body that ends in a break gets no
    // extra line, and an empty body gives none.
    if (begin < body.size())
        emit(begin, body.size(), body.size());
}

} // namespace

ProfileDocument::ProfileDocument()
    : m_lineEnd(kNewFileLineEnd)
{
}

ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument document;
    document.m_encoding = detectEncoding(bytes);
    const std::string_view body = withoutByteOrderMark(bytes, document.m_encoding);
    document.m_marked = body.size() < bytes.size();
    bool lineEndKnown = false;
    splitLines(body, codeUnitSize(document.m_encoding), document.m_encoding == ProfileEncoding::Utf16Be,
               [&](std::size_t begin, std::size_t contentEnd, std::size_t next) {
                   std::string end(body.substr(contentEnd, next - contentEnd));
                   // The first line end found is the one new lines take; in a file of mixed ends
                   // the existing lines keep their own.
                   if (!lineEndKnown && !end.empty()) {
                       document.m_lineEnd = decodeText(end, document.m_encoding);
                       lineEndKnown = true;
                   }
                   document.m_lines.push_back(parseLine(std::string(body.substr(begin, contentEnd - begin)),
                                                        std::move(end), document.m_encoding));
               });
    return document;
}

ProfileDocument::Line ProfileDocument::parseLine(std::string raw, std::string end, ProfileEncoding encoding)
{
    Line line;
    line.raw = std::move(raw);
    line.end = std::move(end);
    const std::string text = decodeText(line.raw, encoding);
    const std::string_view trimmed = trimBlanks(text);
    if (trimmed.empty())
        return line;
    if (trimmed.front() == '[') {
        // The last "]" closes the name, so "[a]b] x" names the section "a]b". A "[" line without
        // any "]" falls through and becomes a key.
        const std::size_t close = trimmed.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            line.kind = LineKind::Section;
            line.name = untilNul(trimBlanks(trimmed.substr(1, close - 1)));
            line.folded = text::foldCase(line.name);
            return line;
        }
    }
    line.kind = LineKind::Key;
    const std::size_t equals = trimmed.find('=');
    // Without "=" the value stays nullopt, which differs from the empty string that "key=" gives.
    // Only the first "=" splits: "a = b=c" is key "a" with value "b=c".
    if (equals == std::string_view::npos) {
        line.name = untilNul(trimmed);
    } else {
        line.name = untilNul(trimBlanks(trimmed.substr(0, equals)));
        line.value = std::string(untilNul(trimBlanks(trimmed.substr(equals + 1))));
    }
    line.folded = text::foldCase(line.name);
    return line;
}

std::optional<std::size_t> ProfileDocument::findSection(const std::string& folded) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == LineKind::Section && m_lines[i].folded == folded)
            return i;
    return std::nullopt;
}

// Gives the index of the next header, or m_lines.size() for the last section, so the result can
// serve as an insertion point but not always as a line.
std::size_t ProfileDocument::sectionEnd(std::size_t header) const
{
    std::size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != LineKind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> ProfileDocument::findKey(std::size_t header, const std::string& folded) const
{
    const std::size_t end = sectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i)
        if (m_lines[i].kind == LineKind::Key && m_lines[i].folded == folded)
            return i;
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const std::string sectionName = text::foldCase(trimBlanks(section));
    const std::string keyName = text::foldCase(trimBlanks(key));
    // A line such as "[]" or "=x" parses with an empty name; this test keeps an empty request from
    // matching it.
    if (sectionName.empty() || keyName.empty())
        return std::nullopt;
    const auto header = findSection(sectionName);
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, keyName);
    if (!line)
        return std::nullopt;
    return m_lines[*line].value;
}

std::string ProfileDocument::encodedLineEnd() const
{
    return encodeText(m_lineEnd, m_encoding).value_or(std::string(kNewFileLineEnd));
}

// A UTF-16 file of an odd length ends in half a character: a line end after it would
// misalign every character that follows.
bool ProfileDocument::lastLineCanTakeAnEnd() const
{
    return m_lines.empty() || !m_lines.back().end.empty()
        || m_lines.back().raw.size() % codeUnitSize(m_encoding) == 0;
}

// Does nothing for an empty document or a line that has its end. Callers ask lastLineCanTakeAnEnd
// first.
void ProfileDocument::terminateLastLine()
{
    if (!m_lines.empty() && m_lines.back().end.empty())
        m_lines.back().end = encodedLineEnd();
}

// Parses the encoded text back, so the new line's name and value are what a later read of the file
// would find. Text that reads as another kind of line, such as "[a=b]" meant as a key, gives
// nullopt.
std::optional<ProfileDocument::Line> ProfileDocument::makeLine(std::string_view text, LineKind kind) const
{
    auto raw = encodeText(text, m_encoding);
    if (!raw)
        return std::nullopt;
    Line line = parseLine(std::move(*raw), encodedLineEnd(), m_encoding);
    if (line.kind != kind)
        return std::nullopt;
    return line;
}

ProfileDocument::WriteResult ProfileDocument::checkValue(std::string_view section, std::string_view key,
                                                         std::string_view value) const
{
    const std::string_view sectionName = trimBlanks(section);
    const std::string_view keyName = trimBlanks(key);
    // Breaks are looked for in the untrimmed arguments, because trimming would hide one at either
    // end and the value is written untrimmed.
    if (sectionName.empty() || keyName.empty() || holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key)
        || holdsLineBreakOrNul(value) || keyName.find('=') != std::string_view::npos || keyName.front() == '[')
        return WriteResult::Rejected;
    // The comparison ignores outer blanks: writing " a " over a stored "a" is Unchanged. A key
    // without "=" has no value to compare, so even an empty value counts as a change.
    if (const auto header = findSection(text::foldCase(sectionName)))
        if (const auto existing = findKey(*header, text::foldCase(keyName)))
            if (m_lines[*existing].value && *m_lines[*existing].value == trimBlanks(value))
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
    if (!m_marked) {
        const auto header = findSection(text::foldCase(trimBlanks(section)));
        // The earliest line the write can touch: the header as a lower bound for its keys or, for
        // a new section, the last line, which may gain an end.
        const std::size_t first = header ? *header : (m_lines.empty() ? 0 : m_lines.size() - 1);
        if (withinEncodingSample(first))
            before = m_lines;
    }
    const WriteResult result = applyValue(trimBlanks(section), trimBlanks(key), value);
    // Few ASCII pairs may identify a small unmarked UTF-16 file, and a long non-ASCII value can
    // push their share below the limit. Restoring the copy keeps a rejected write without effect.
    if (result == WriteResult::Changed && before && detectEncoding(leadingBytes(kEncodingSampleBytes)) != m_encoding) {
        m_lines = std::move(*before);
        return WriteResult::Rejected;
    }
    return result;
}

// Adds up the bytes before the line: a line starting at 4095 is inside the sample, one at 4096 is
// not. The mark is left out, as setValue asks only for unmarked files.
bool ProfileDocument::withinEncodingSample(std::size_t line) const
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < line && i < m_lines.size() && offset < kEncodingSampleBytes; ++i)
        offset += m_lines[i].raw.size() + m_lines[i].end.size();
    return offset < kEncodingSampleBytes;
}

// Appends whole lines until count is reached, so the result can be longer than count; npos gives
// the whole file.
std::string ProfileDocument::leadingBytes(std::size_t count) const
{
    std::string out(m_marked ? byteOrderMark(m_encoding) : std::string_view());
    for (std::size_t i = 0; i < m_lines.size() && out.size() < count; ++i) {
        out += m_lines[i].raw;
        out += m_lines[i].end;
    }
    return out;
}

// Expects trimmed names that passed checkValue. New lines are built and the last line is tested
// before the list changes, so Rejected leaves it intact.
ProfileDocument::WriteResult ProfileDocument::applyValue(std::string_view sectionName, std::string_view keyName,
                                                         std::string_view value)
{
    const auto header = findSection(text::foldCase(sectionName));
    if (header) {
        if (const auto existing = findKey(*header, text::foldCase(keyName))) {
            Line& line = m_lines[*existing];
            // The file's spelling of the key stays, the blanks around "=" go: writing 2 to "KEY"
            // turns "Key = 1" into "Key=2".
            auto replacement = makeLine(line.name + '=' + std::string(value), LineKind::Key);
            if (!replacement)
                return WriteResult::Rejected;
            // makeLine gave the file's usual end; the old one is put back so that a last line
            // without an end stays so.
            replacement->end = line.end;
            line = std::move(*replacement);
            return WriteResult::Changed;
        }
        auto added = makeLine(std::string(keyName) + '=' + std::string(value), LineKind::Key);
        if (!added)
            return WriteResult::Rejected;
        std::size_t at = sectionEnd(*header);
        // With a header at 0, a key at 1, a blank at 2 and the next header at 3, the new key goes
        // in at 2. An empty section takes it right below its header.
        while (at > *header + 1 && m_lines[at - 1].kind == LineKind::Blank)
            --at;
        // Only the last line can lack an end, and without one the new key would run on from its
        // text.
        if (at == m_lines.size()) {
            if (!lastLineCanTakeAnEnd())
                return WriteResult::Rejected;
            terminateLastLine();
        }
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(*added));
        return WriteResult::Changed;
    }

    auto headerLine = makeLine('[' + std::string(sectionName) + ']', LineKind::Section);
    auto keyLine = makeLine(std::string(keyName) + '=' + std::string(value), LineKind::Key);
    if (!headerLine || !keyLine || !lastLineCanTakeAnEnd())
        return WriteResult::Rejected;
    terminateLastLine();
    // With CR LF, "a=1" lacking an end becomes "a=1\r\n\r\n[S]\r\nk=v\r\n". An empty document or a
    // blank last line needs no separator.
    if (!m_lines.empty() && m_lines.back().kind != LineKind::Blank)
        m_lines.push_back(Line{"", encodedLineEnd(), LineKind::Blank, {}, {}, {}});
    m_lines.push_back(std::move(*headerLine));
    m_lines.push_back(std::move(*keyLine));
    return WriteResult::Changed;
}

std::string ProfileDocument::bytes() const
{
    return leadingBytes(std::string::npos);
}

} // namespace lang
