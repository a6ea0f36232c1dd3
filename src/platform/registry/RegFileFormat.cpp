/*
 * Turns the text form of a registry export into a tree of keys and values, and writes such a tree
 * back as text. Reading first brings the bytes to UTF-8, then goes through them line by line: a
 * key line chooses the current key, and the value lines below it are added there. What is not
 * understood does not stop the reading but marks the hive with its line, so the caller can tell
 * whether writing back would lose something. Writing goes depth first, each key before its
 * sub-keys, and hands the text on in pieces. For the data of a value it picks a short form where
 * the parser gets the same bytes back from it, else a hex list.
 */
#include "RegFileFormat.h"

#include "Registry.h"
#include "text/CaseFold.h"
#include "text/Cp1252.h"
#include "text/Lines.h"
#include "text/Utf16.h"
#include "text/Utf8.h"

#include <cstdint>
#include <optional>

namespace platform::registry {

namespace {

constexpr std::size_t kHexLineWidth = 76; // regedit's wrapping, just under 80 columns
constexpr std::size_t kMaxKeyDepth = 512;  // the registry's own limit of levels
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr char16_t kCarriageReturn = u'\r';
constexpr char16_t kLineFeed = u'\n';
constexpr char kDigits[] = "0123456789abcdef";

using text::trim;
using text::trimLeft;

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return text::foldCase(a) == text::foldCase(b);
}

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && equalsIgnoringCase(s.substr(0, prefix.size()), prefix);
}

std::optional<std::uint32_t> parseHexNumber(std::string_view s, std::size_t maxDigits)
{
    // Empty text is refused, not read as 0. The callers allow 8 digits, which just fill the 32
    // bits, so the shift below loses nothing: "1f" gives 1, then 1 << 4 | 15 = 31.
    if (s.empty() || s.size() > maxDigits)
        return std::nullopt;
    std::uint32_t n = 0;
    for (const char c : s) {
        const int d = text::hexDigit(c);
        if (d < 0)
            return std::nullopt;
        n = (n << 4) | static_cast<std::uint32_t>(d);
    }
    return n;
}

// The whole file as UTF-8 text: the bytes themselves when they are UTF-8 already, else
// their conversion, kept in `converted`. A file that does not decode cleanly marks the hive.
std::string_view decode(std::string_view bytes, Hive& hive, std::string& converted)
{
    if (bytes.substr(0, kUtf16LeBom.size()) == kUtf16LeBom) {
        bytes.remove_prefix(kUtf16LeBom.size());
        bool ok = true;
        converted = text::utf16ToUtf8(text::utf16FromBytes(bytes, text::ByteOrder::LittleEndian), &ok);
        // An odd number of bytes leaves half a UTF-16 unit at the end.
        if (!ok || bytes.size() % 2 != 0)
            hive.markDamaged(1);
        return converted;
    }
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
        if (!text::isValidUtf8(bytes)) {
            hive.markDamaged(1);
            converted = text::wellFormedUtf8(bytes);
            return converted;
        }
        return bytes;
    }
    if (text::isValidUtf8(bytes))
        return bytes;
    // With neither a byte order mark nor valid UTF-8, the bytes are taken as Windows-1252. This
    // alone does not mark the hive.
    converted = text::cp1252ToUtf8(bytes);
    return converted;
}

// A quoted text at s[pos] ('"'), with the two escapes of the format (\\ and \"); pos ends
// after the closing quote.
std::optional<std::string> parseQuoted(std::string_view s, std::size_t& pos)
{
    if (pos >= s.size() || s[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < s.size();) {
        // Takes the run of ordinary characters up to the next quote or backslash in one go: "a\"b"
        // is put together from the run a, the escaped quote and the run b.
        const std::size_t special = s.find_first_of("\"\\", pos);
        if (special == std::string_view::npos)
            break;
        out.append(s.substr(pos, special - pos));
        pos = special;
        if (s[pos] == '"') {
            ++pos;
            return out;
        }
        // A backslash before any other character, or at the end of the text, makes the whole text
        // invalid; it is not kept as a plain backslash.
        if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"'))
            return std::nullopt;
        out += s[pos + 1];
        pos += 2;
    }
    return std::nullopt;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "xx,xx,...": items of one or two hex digits, blanks allowed around them.
bool parseHexBytes(std::string_view list, std::vector<std::uint8_t>& bytes)
{
    list = trim(list);
    // An empty list is valid: "hex:" is a value without data.
    if (list.empty())
        return true;
    // An item takes about three characters with its comma: "01,02,03" has 8, and 8 / 3 + 1 = 3
    // items. With one-digit items the estimate is low and the vector simply grows.
    bytes.reserve(list.size() / 3 + 1);
    std::size_t pos = 0;
    while (true) {
        while (pos < list.size() && isBlank(list[pos]))
            ++pos;
        int value = 0;
        int digits = 0;
        // Stops after two digits, so a third one meets the comma test below and fails: "123" is
        // refused, not split into 12 and 3.
        for (int d = 0; digits < 2 && pos < list.size() && (d = text::hexDigit(list[pos])) >= 0; ++pos, ++digits)
            value = value << 4 | d;
        if (digits == 0)
            return false;
        while (pos < list.size() && isBlank(list[pos]))
            ++pos;
        bytes.push_back(static_cast<std::uint8_t>(value));
        if (pos == list.size())
            return true;
        // After a comma another item must follow; "01," comes round again, finds no digit and is
        // refused.
        if (list[pos++] != ',')
            return false;
    }
}

// UTF-8 text as the UTF-16 LE bytes of REG_SZ, with its terminating NUL; false when the
// text was not UTF-8 (its bad bytes become U+FFFD).
bool utf16Bytes(std::string_view utf8, std::vector<std::uint8_t>& bytes)
{
    // Enough for valid text, as no character needs more UTF-16 units than it has UTF-8 bytes: "é"
    // has 2 bytes, so 6 are reserved and 4 used, terminator included.
    bytes.reserve(utf8.size() * 2 + 2);
    bool ok = true;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[pos]);
        if (byte < 0x80) { // the common case, kept cheap
            bytes.push_back(byte);
            bytes.push_back(0);
            ++pos;
            continue;
        }
        bool valid = true;
        std::u16string units;
        // The loop has no step of its own for these characters: decodeUtf8 moves pos on. A
        // character above U+FFFF becomes two units, so U+1F600 is stored as 3D D8 00 DE.
        text::appendUtf16(units, text::decodeUtf8(utf8, pos, valid));
        ok = ok && valid;
        for (const char16_t unit : units) {
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return ok;
}

// Reads the text once from front to back. Both run and the joining of long hex lists in parseData
// take their lines from nextLine, so a continuation line that was joined does not come up again as
// a line of its own. Values go to m_key, which is null until a key line has been accepted.
class Parser {
public:
    Parser(std::string_view text, Hive& hive) : m_text(text), m_hive(hive) {}

    void run()
    {
        bool headerSeen = false;
        std::string_view raw;
        while (nextLine(raw)) {
            const std::string_view line = trim(raw);
            if (line.empty())
                continue;
            // The first line that is not blank must be the header. If it is not, the hive is
            // marked but the line is still handled as a key or value line, so the content of a
            // file without a header is read all the same.
            if (!headerSeen) {
                headerSeen = true;
                if (line == kRegFileHeader)
                    continue;
                damaged();
            }
            switch (line.front()) {
            case '[': keyLine(line); break;
            case '"':
            case '@': valueLine(line); break;
            default: damaged(); break; // comments too: writing back would drop them
            }
        }
        // Nothing but blank lines, or no complete line at all, is no intact hive either.
        if (!headerSeen)
            m_hive.markDamaged(1);
        if (m_cut)
            m_hive.markDamaged(m_lineNumber + 1);
    }

private:
    // Uses the line last read, which for a hex list over several lines is the last one taken, not
    // the one where the value began.
    void damaged() { m_hive.markDamaged(m_lineNumber); }

    // The next line, without its end (LF or CRLF). A last line without an end is where
    // the file was cut: it is left out, and told through m_cut.
    bool nextLine(std::string_view& line)
    {
        if (m_pos >= m_text.size())
            return false;
        const std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) {
            m_cut = true;
            m_pos = m_text.size();
            return false;
        }
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = end + 1;
        ++m_lineNumber;
        return true;
    }

    void keyLine(std::string_view line)
    {
        // Cleared first, so that the values below a refused key line are marked as damage instead
        // of landing in the key before it.
        m_key = nullptr;
        // The length test comes first because line[1] is read after it. A path that begins with
        // '-' is the format's order to delete a key, which the tree has no way to hold.
        if (line.size() < 2 || line.back() != ']' || line[1] == '-') {
            damaged();
            return;
        }
        const std::string_view path = line.substr(1, line.size() - 2);
        const std::size_t rootEnd = path.find('\\');
        if (!text::equalFolded(path.substr(0, rootEnd), m_hive.rootName())) {
            damaged();
            return;
        }
        // The names below the root, checked before any key is made.
        const std::string_view below = rootEnd == std::string_view::npos ? std::string_view() : path.substr(rootEnd + 1);
        std::size_t depth = 0;
        // An empty name is refused, whether from two backslashes in a row (end == start) or from
        // one at the end (start == below.size()). The first name is tested at depth 0, so 512
        // names pass and the 513th is refused; this also bounds the recursion in HiveWriter::key
        // for a hive read here. A path of the root alone skips both loops.
        for (std::size_t start = 0; rootEnd != std::string_view::npos; ++depth) {
            const std::size_t end = below.find('\\', start);
            if (end == start || start == below.size() || depth == kMaxKeyDepth) {
                damaged();
                return;
            }
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        HiveKey* key = &m_hive.root();
        for (std::size_t start = 0; rootEnd != std::string_view::npos;) {
            const std::size_t end = below.find('\\', start);
            // A key that appears a second time, in any case, is found again and not added, so its
            // values join those of the first. For the last name the length is npos, which takes
            // the rest of the path.
            key = &key->ensureChild(below.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        m_key = key;
        m_key->reserveValues(valueLinesAhead());
    }

    // The value lines between this key's line and the next key's: room for them is made
    // at once, so that the values take no more memory than they need.
    std::size_t valueLinesAhead() const
    {
        // The count serves only to reserve room, so it need not be exact: a value line that is
        // refused later counts too, while the continuation lines of a hex list, starting with
        // digits, do not.
        std::size_t count = 0;
        for (std::size_t pos = m_pos; pos < m_text.size();) {
            std::size_t end = m_text.find('\n', pos);
            if (end == std::string_view::npos)
                end = m_text.size();
            const std::string_view line = trimLeft(m_text.substr(pos, end - pos));
            if (!line.empty() && line.front() == '[')
                break;
            count += !line.empty() && (line.front() == '"' || line.front() == '@');
            pos = end + 1;
        }
        return count;
    }

    void valueLine(std::string_view line)
    {
        if (!m_key) {
            damaged();
            return;
        }
        HiveValue value;
        std::size_t pos = 0;
        // '@' leaves the name empty, which stands for the key's default value; a quoted empty name
        // ends up as the same value.
        if (line.front() == '@') {
            pos = 1;
        } else {
            auto name = parseQuoted(line, pos);
            if (!name) {
                damaged();
                return;
            }
            value.name = std::move(*name);
        }
        // Blanks are allowed on both sides of the '='.
        std::string_view rest = trimLeft(line.substr(pos));
        if (rest.empty() || rest.front() != '=') {
            damaged();
            return;
        }
        rest = trimLeft(rest.substr(1));
        if (!parseData(rest, value)) {
            damaged();
            return;
        }
        if (m_key->setValue(std::move(value)))
            damaged(); // a second value of one name: the first would be lost
    }

    // On false the value may be half filled, and valueLine drops it. The data has no blanks at its
    // end, since the line was trimmed, so a closing backslash is really the last character.
    bool parseData(std::string_view data, HiveValue& value)
    {
        if (!data.empty() && data.front() == '"') {
            std::size_t pos = 0;
            const auto string = parseQuoted(data, pos);
            // Anything but blanks after the closing quote refuses the value.
            if (!string || !trimLeft(data.substr(pos)).empty())
                return false;
            value.type = kRegSz;
            return utf16Bytes(*string, value.data);
        }
        constexpr std::string_view kDword = "dword:";
        if (startsWithIgnoringCase(data, kDword)) {
            const auto n = parseHexNumber(data.substr(kDword.size()), 8);
            if (!n)
                return false;
            value.type = kRegDword;
            // Lowest byte first: dword:0000001f becomes 1f 00 00 00. Fewer than eight digits are
            // accepted too.
            for (int shift = 0; shift < 32; shift += 8)
                value.data.push_back(static_cast<std::uint8_t>(*n >> shift));
            return true;
        }
        constexpr std::string_view kHex = "hex";
        if (!startsWithIgnoringCase(data, kHex))
            return false;
        data.remove_prefix(kHex.size());
        // Plain "hex:" means binary; a type in brackets replaces that, itself in hex, so "hex(7):"
        // is type 7. Empty brackets fail in parseHexNumber.
        value.type = kRegBinary;
        if (!data.empty() && data.front() == '(') {
            const std::size_t close = data.find(')');
            if (close == std::string_view::npos)
                return false;
            const auto type = parseHexNumber(data.substr(1, close - 1), 8);
            if (!type)
                return false;
            value.type = *type;
            data.remove_prefix(close + 1);
        }
        if (data.empty() || data.front() != ':')
            return false;
        data.remove_prefix(1);
        // A list that ends in a backslash goes on at the next line.
        if (data.empty() || data.back() != '\\')
            return parseHexBytes(data, value.data);
        // The pieces are joined without their backslashes and outer blanks, then parsed as one
        // list: "01,\" followed by "  02" gives "01,02". As a member, the string can reuse its
        // memory for the next long list.
        m_list.clear();
        while (!data.empty() && data.back() == '\\') {
            data.remove_suffix(1);
            m_list += data;
            std::string_view next;
            // When the text ends inside the list the value is refused, not stored with the bytes
            // read so far.
            if (!nextLine(next))
                return false;
            data = trim(next);
        }
        m_list += data;
        return parseHexBytes(m_list, value.data);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_lineNumber = 0; // of the line last read, from 1
    bool m_cut = false;
    std::string m_list; // a hex list of several lines, joined
    Hive& m_hive;
    HiveKey* m_key = nullptr;
};

// The reverse of parseQuoted: it escapes just the two characters that are unescaped there, so C:\a
// is written as "C:\\a".
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// The text of a REG_SZ when the quoted form gives back exactly its data: UTF-16 ending in
// its one NUL, without other NULs or line breaks.
std::optional<std::string> quotableText(const std::vector<std::uint8_t>& data)
{
    // Data without even a terminator cannot be quoted: "" is read back as the two bytes of a NUL,
    // not as no bytes.
    if (data.size() < 2 || data.size() % 2 != 0)
        return std::nullopt;
    std::u16string units = text::utf16FromBytes(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), text::ByteOrder::LittleEndian);
    if (units.back() != u'\0')
        return std::nullopt;
    units.pop_back();
    for (const char16_t unit : units) {
        // A line break would split the value over two lines for the parser. An inner NUL also
        // covers data ending in two NULs, of which only the last was taken off above.
        if (unit == u'\0' || unit == kCarriageReturn || unit == kLineFeed)
            return std::nullopt;
    }
    bool ok = true;
    std::string utf8 = text::utf16ToUtf8(units, &ok);
    // Units that are not valid UTF-16, such as half a surrogate pair, survive only as hex.
    if (!ok)
        return std::nullopt;
    return utf8;
}

// `line` comes in holding the name and type, which count towards the width. The break follows a
// comma, once the line has reached 76: "@=hex:" is 6 characters, 24 bytes bring it to 78, and the
// backslash makes 79. The last byte has no comma, so the list cannot end in a backslash with
// nothing after it.
void appendHexBytes(std::string& out, std::string line, const std::vector<std::uint8_t>& data)
{
    for (std::size_t i = 0; i < data.size(); ++i) {
        line += kDigits[data[i] >> 4];
        line += kDigits[data[i] & 0xF];
        if (i + 1 < data.size()) {
            line += ',';
            if (line.size() >= kHexLineWidth) {
                out += line;
                out += "\\\n";
                line = "  ";
            }
        }
    }
    out += line;
    out += '\n';
}

void appendValue(std::string& out, const HiveValue& value)
{
    std::string line = value.name.empty() ? std::string("@") : quoted(value.name);
    line += '=';
    // Text that cannot be quoted exactly falls through to the hex form and is written as hex(1).
    if (value.type == kRegSz) {
        if (const auto text = quotableText(value.data)) {
            out += line + quoted(*text) + '\n';
            return;
        }
    }
    // A dword of any other length keeps its bytes as hex(4).
    if (value.type == kRegDword && value.data.size() == 4) {
        // The top byte is widened to unsigned first, as from 0x80 up its shift by 24 would reach
        // the sign bit of an int.
        const std::uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16)
                                | (static_cast<std::uint32_t>(value.data[3]) << 24);
        line += "dword:";
        for (int shift = 28; shift >= 0; shift -= 4)
            line += kDigits[(n >> shift) & 0xF];
        out += line + '\n';
        return;
    }
    if (value.type == kRegBinary) {
        line += "hex:";
    } else {
        std::string type;
        std::uint32_t t = value.type;
        // The digits come lowest first and are put in front: 16 gives "0", then "10". The loop
        // runs at least once so that type 0 is written as "0"; parseData refuses empty brackets.
        do {
            type.insert(type.begin(), kDigits[t & 0xF]);
            t >>= 4;
        } while (t != 0);
        line += "hex(" + type + "):";
    }
    appendHexBytes(out, std::move(line), value.data);
}

// The text of the keys, handed on in pieces of about kPieceBytes.
class HiveWriter {
public:
    // The sink is kept by reference and must outlive the writer.
    explicit HiveWriter(const std::function<bool(std::string_view)>& sink) : m_sink(sink) {}

    bool write(const Hive& hive)
    {
        m_out = kRegFileHeader;
        m_out += "\n\n";
        m_path = hive.rootName();
        // Hands on what is left after the last full piece, unless the sink has already refused
        // one. The result is false as soon as the sink returns false; earlier pieces have been
        // handed on by then.
        return key(hive.root()) && (m_out.empty() || m_sink(m_out));
    }

private:
    static constexpr std::size_t kPieceBytes = 256 * 1024;

    bool key(const HiveKey& key)
    {
        m_out += '[';
        m_out += m_path;
        m_out += "]\n";
        for (const auto& value : key.values())
            appendValue(m_out, value);
        m_out += '\n';
        // Tested once a key's values are complete, so a piece ends between keys and may be well
        // over kPieceBytes when a key holds much data.
        if (m_out.size() >= kPieceBytes) {
            if (!m_sink(m_out))
                return false;
            m_out.clear();
        }
        for (const auto& child : key.children()) {
            // One string serves as the path of every level: the child's name is appended for the
            // call and cut off again afterwards, before the result is looked at.
            const std::size_t length = m_path.size();
            m_path += '\\';
            m_path += child->name();
            const bool written = this->key(*child);
            m_path.resize(length);
            if (!written)
                return false;
        }
        return true;
    }

    const std::function<bool(std::string_view)>& m_sink;
    std::string m_out;
    std::string m_path; // of the key being written
};

} // namespace

Hive parseHive(std::string_view bytes, const std::string& rootName)
{
    Hive hive(rootName);
    std::string converted;
    Parser(decode(bytes, hive, converted), hive).run();
    return hive;
}

std::string writeHive(const Hive& hive)
{
    std::string out;
    // This sink accepts every piece, so the result of the call can be ignored.
    writeHive(hive, [&](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

bool writeHive(const Hive& hive, const std::function<bool(std::string_view)>& sink)
{
    return HiveWriter(sink).write(hive);
}

} // namespace platform::registry
