/*
 * Reads the source files of a help project: the entries of contents and keyword files, and the
 * file list of the project. Sitemap text is first turned from cp1252 into UTF-8, then searched in
 * a lower-case copy while values are cut from the original at the same positions. This works
 * because lower changes bytes one for one and keeps the length. projectFiles takes lines from the
 * raw bytes and converts nothing.
 */
#include "HelpProject.h"

#include <array>
#include <cctype>

namespace helpcheck {

namespace {

// cp1252's 0x80..0x9F; 0 where the code page leaves the byte unassigned.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
// Stands in for the five unassigned bytes, so they show up in a name and don't vanish.
constexpr char32_t kReplacement = 0xFFFD;

// Has no four-byte form, so code must be below 0x10000, which holds for cp1252. 0xE9 gives 0xC0 |
// 3 and 0x80 | 0x29, that is C3 A9.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

std::string lower(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of the attribute `name` inside the tag text `tag`, "" when absent.
std::string attribute(std::string_view tag, std::string_view name)
{
    // name must be in lower case, as it is sought in the lowered tag; the value keeps its case.
    // Only double quotes count, and a missing closing quote gives an empty string.
    const std::string lowered = lower(tag);
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = lowered.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + key.size();
    const std::size_t end = tag.find('"', start);
    return end == std::string_view::npos ? std::string() : std::string(tag.substr(start, end - start));
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
        line.remove_prefix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string cp1252ToUtf8(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        // Bytes outside this range are their own code points; 0x81 has no character and becomes
        // U+FFFD.
        if (byte >= 0x80 && byte < 0xA0)
            code = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : kReplacement;
        appendUtf8(out, code);
    }
    return out;
}

std::vector<SitemapEntry> sitemapEntries(std::string_view cp1252Text)
{
    const std::string text = cp1252ToUtf8(cp1252Text);
    const std::string lowered = lower(text);
    std::vector<SitemapEntry> entries;
    for (std::size_t at = lowered.find("<object"); at != std::string::npos; at = lowered.find("<object", at + 1)) {
        const std::size_t end = lowered.find("</object>", at);
        // An object without a closing tag runs to the end of the text.
        const std::string_view object = std::string_view(text).substr(at, end == std::string::npos ? std::string::npos : end - at);
        // The type is read from the opening tag alone, so a param can't supply it.
        if (lower(attribute(object.substr(0, object.find('>')), "type")) != "text/sitemap")
            continue;
        SitemapEntry entry;
        const std::string loweredObject = lower(object);
        for (std::size_t p = loweredObject.find("<param"); p != std::string::npos; p = loweredObject.find("<param", p + 1)) {
            const std::string_view param = object.substr(p, object.find('>', p) - p);
            const std::string key = lower(attribute(param, "name"));
            // The first non-empty name stays, while a later local replaces an earlier one.
            if (key == "name" && entry.name.empty())
                entry.name = attribute(param, "value");
            else if (key == "local")
                entry.local = attribute(param, "value");
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::string> projectFiles(std::string_view hhp)
{
    std::vector<std::string> files;
    bool inFiles = false;
    while (!hhp.empty()) {
        const std::size_t eol = hhp.find('\n');
        // Trimming also removes the carriage return of a CRLF line, which would otherwise stay in
        // file names and headings.
        const std::string_view line = trimmed(hhp.substr(0, eol));
        hhp.remove_prefix(eol == std::string_view::npos ? hhp.size() : eol + 1);
        // Each heading switches the section on or off, so several [FILES] sections add up.
        if (!line.empty() && line.front() == '[')
            inFiles = lower(line) == "[files]";
        else if (inFiles && !line.empty() && line.front() != ';')
            files.emplace_back(line);
    }
    return files;
}

} // namespace helpcheck
