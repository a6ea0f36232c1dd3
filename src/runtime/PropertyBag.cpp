/*
 * Keeps named text values in a list and converts them to and from a line-based text. Typed reads
 * and writes are thin layers over the stored strings, and additions go through put, which keeps
 * names unique and in order of first writing. Writing text escapes the values and reading trims
 * before it unescapes; that order lets blanks at the ends survive a round trip. The form-data
 * functions stack several such bags under bracketed headers and use the same line parser for their
 * entries.
 */
#include "PropertyBag.h"

#include "text/Lines.h"

#include <algorithm>
#include <charconv>

namespace runtime {

namespace {

using text::forEachLine;
using text::hexDigit;

constexpr char kHex[] = "0123456789ABCDEF";

// Produces a value that fits on one line and keeps its outer blanks through the trimming in
// fromText: " a b " becomes "\sa b\s", with the inner blank left as it is.
std::string escape(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, such as those of UTF-8 letters, do not compare as
        // negative and get caught by the control character test below.
        const auto c = static_cast<unsigned char>(value[i]);
        const bool atEnd = i == 0 || i + 1 == value.size();
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case ' ': out += atEnd ? "\\s" : " "; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                out += "\\x";
                // High half first, then low: byte 0x1B is written as \x1B.
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

std::string unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 's': out += ' '; break;
        case 'x':
            // Here i is at the "x", so both digits must lie inside the text. Otherwise "\x" is put
            // back literally and the characters after it are read as ordinary text.
            if (i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
                out += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
                i += 2;
            } else {
                out += "\\x";
            }
            break;
        default: out += e; break; // "\\" and any unknown escape give the character itself
        }
    }
    return out;
}

std::string_view trimBlanks(std::string_view s)
{
    return text::trim(s, text::kLineBlanks);
}

} // namespace

bool PropertyBag::contains(const std::string& name) const
{
    return raw(name).has_value();
}

std::optional<std::string> PropertyBag::raw(const std::string& name) const
{
    for (const auto& [key, value] : m_entries)
        if (key == name)
            return value;
    return std::nullopt;
}

std::string PropertyBag::readString(const std::string& name, const std::string& defaultValue) const
{
    return raw(name).value_or(defaultValue);
}

std::int32_t PropertyBag::readInt(const std::string& name, std::int32_t defaultValue) const
{
    const auto text = raw(name);
    if (!text)
        return defaultValue;
    // Numbers edited by hand may carry blanks, which from_chars would not accept.
    const std::string_view s = trimBlanks(*text);
    if (s == "True" || s == "true")
        return -1;
    if (s == "False" || s == "false")
        return 0;
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12px" gives the default rather than 12.
    if (ec != std::errc() || ptr != s.data() + s.size() || s.empty())
        return defaultValue;
    return value;
}

bool PropertyBag::readBool(const std::string& name, bool defaultValue) const
{
    // Passing the default as -1 or 0 lets readInt handle missing and unreadable entries; any other
    // number than 0 counts as true.
    return readInt(name, defaultValue ? -1 : 0) != 0;
}

void PropertyBag::writeString(const std::string& name, const std::string& value)
{
    put(name, value);
}

void PropertyBag::writeString(const std::string& name, const std::string& value, const std::string& defaultValue)
{
    // An earlier entry has to be removed, not just left unwritten, or its old value would still be
    // read. The reader must pass the same default for the value to come back.
    if (value == defaultValue)
        remove(name);
    else
        put(name, value);
}

void PropertyBag::writeInt(const std::string& name, std::int32_t value)
{
    put(name, std::to_string(value));
}

void PropertyBag::writeInt(const std::string& name, std::int32_t value, std::int32_t defaultValue)
{
    if (value == defaultValue)
        remove(name);
    else
        put(name, std::to_string(value));
}

void PropertyBag::writeBool(const std::string& name, bool value, bool defaultValue)
{
    writeInt(name, value ? -1 : 0, defaultValue ? -1 : 0);
}

void PropertyBag::put(const std::string& name, const std::string& value)
{
    // Replacing in place keeps the entry's position, so rewriting a value does not reorder the
    // saved text.
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    m_entries.emplace_back(name, value);
}

void PropertyBag::remove(const std::string& name)
{
    std::erase_if(m_entries, [&](const auto& entry) { return entry.first == name; });
}

std::string PropertyBag::toText() const
{
    std::string out;
    for (const auto& [name, value] : m_entries)
        out += name + "=" + escape(value) + "\n";
    return out;
}

PropertyBag PropertyBag::fromText(std::string_view text)
{
    PropertyBag bag;
    forEachLine(text, [&](std::string_view line) {
        // Trimming comes first so that indented comments and entries are recognised.
        line = trimBlanks(line);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            return;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0)
            return;
        // Only the first "=" separates, so a value may contain more of them. A repeated name
        // overwrites the earlier value.
        bag.put(std::string(trimBlanks(line.substr(0, eq))), unescape(trimBlanks(line.substr(eq + 1))));
    });
    return bag;
}

FormData parseFormData(std::string_view text)
{
    FormData data;
    std::string pending;
    forEachLine(text, [&](std::string_view line) {
        const std::string_view t = trimBlanks(line);
        // Headers are tested before entries, so a line such as "[a=b]" starts a bag named "a=b". A
        // repeated header adds a second bag of that name, and findBag then returns the first.
        if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
            data.emplace_back(std::string(t.substr(1, t.size() - 2)), PropertyBag{});
            return;
        }
        if (data.empty())
            return; // entries before any "[name]" belong to no control
        // Each line is parsed as a bag of its own, which holds one entry, or none for a comment or
        // blank line, and is merged into the bag of the latest header.
        const PropertyBag one = PropertyBag::fromText(line);
        for (const auto& [name, value] : one.entries())
            data.back().second.writeString(name, value);
    });
    return data;
}

std::string formDataToText(const FormData& data)
{
    std::string out;
    for (const auto& [control, bag] : data)
        out += "[" + control + "]\n" + bag.toText();
    return out;
}

// The pointer refers into data, so it is valid only while that list lives and is not changed;
// nullptr means no bag has the name.
const PropertyBag* findBag(const FormData& data, const std::string& controlName)
{
    const auto it = std::find_if(data.begin(), data.end(), [&](const auto& e) { return e.first == controlName; });
    return it == data.end() ? nullptr : &it->second;
}

} // namespace runtime
