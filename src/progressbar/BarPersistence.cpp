/*
 * Converts a font description to a single line of comma-separated text and back. Writing reduces
 * the weight to normal or bold and the flags to two fixed numbers. Reading splits the text at
 * commas, counts the numeric fields from the end so that the face keeps its own commas, and gives
 * no font at all if one field is bad.
 */
#include "BarPersistence.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace progressbar {

namespace {

constexpr double kDefaultPointSize = 8.25;
constexpr double kLargestPointSize = 1638; // the largest size a saved font may hold
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
// Writing and reading use different limits: a weight of 550 is written as 700, but a stored 550
// reads as 400.
constexpr int kBoldAbove = 500; // a font engine's weights above medium are bold
constexpr int kBoldFrom = 600;
constexpr int kNumberFields = 5;
constexpr int kSizeDigits = 6;

const char* flag(bool on)
{
    return on ? "-1" : "0";
}

// Returns a view into the caller's text, not a copy; blank text gives an empty view.
std::string_view trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A whole field as a number: optional sign, digits and nothing else.
template <typename T>
std::optional<T> number(std::string_view field)
{
    field = trimmed(field);
    // from_chars refuses a leading plus, so it is removed here. "+-5" keeps its plus and is
    // therefore rejected.
    if (field.size() > 1 && field.front() == '+' && field[1] != '-')
        field.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses leftovers: "8.25pt" is no number, nor is "1.5" when an int is wanted.
    // A value too large for T fails through the error code.
    if (error != std::errc() || end != field.data() + field.size() || field.empty())
        return std::nullopt;
    return value;
}

} // namespace

FontDescription defaultFont()
{
    FontDescription font;
    font.face = "Arial";
    font.points = kDefaultPointSize;
    return font;
}

std::string fontToText(const FontDescription& font)
{
    char size[32];
    // to_chars ignores the locale, so the size never brings a decimal comma that would read as
    // another field. It adds no terminator, hence the length taken from written.ptr.
    const auto written = std::to_chars(size, size + sizeof size, font.points, std::chars_format::general, kSizeDigits);
    return font.face + "," + std::string(size, written.ptr) + ","
        + std::to_string(font.weight > kBoldAbove ? kBoldWeight : kNormalWeight) + "," + flag(font.italic) + ","
        + flag(font.underline) + "," + flag(font.strikeout);
}

std::optional<FontDescription> fontFromText(const std::string& text)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        // The last field runs to the end of the text, so a trailing comma yields an empty field
        // and empty text yields one.
        fields.emplace_back(std::string_view(text).substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (fields.size() < kNumberFields + 1)
        return std::nullopt;
    // "Foo, Bar,8.25,400,0,0,0" has 7 fields, so the first 2 form the face "Foo, Bar".
    const std::size_t faceFields = fields.size() - kNumberFields;
    // One face, even with commas in its name.
    const std::string_view face = trimmed(std::string_view(text).substr(
        0, std::size_t(fields[faceFields - 1].data() + fields[faceFields - 1].size() - text.data())));
    const auto points = number<double>(fields[faceFields]);
    const auto weight = number<int>(fields[faceFields + 1]);
    const auto italic = number<int>(fields[faceFields + 2]);
    const auto underline = number<int>(fields[faceFields + 3]);
    const auto strikeOut = number<int>(fields[faceFields + 4]);
    // The size test is written as a negated range so that a NaN, which from_chars accepts, fails
    // it too.
    if (face.empty() || !points || !(*points > 0 && *points <= kLargestPointSize) || !weight || !italic
        || !underline || !strikeOut)
        return std::nullopt;
    FontDescription font;
    font.face = std::string(face);
    font.points = *points;
    font.weight = *weight >= kBoldFrom ? kBoldWeight : kNormalWeight;
    font.italic = *italic != 0;
    font.underline = *underline != 0;
    font.strikeout = *strikeOut != 0;
    return font;
}

} // namespace progressbar
