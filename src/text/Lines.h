#pragma once

// Blanks, lines and hex digits of the small text formats the program reads (/proc files,
// property bags, registry and profile files).

#include <string_view>

namespace text {

// Space and tab, the blanks of most line formats.
inline constexpr std::string_view kSpaceAndTab = " \t";
// The same and the CR that a CR LF line end leaves on a line.
inline constexpr std::string_view kLineBlanks = " \t\r";

constexpr std::string_view trimLeft(std::string_view s, std::string_view blanks = kSpaceAndTab)
{
    const auto begin = s.find_first_not_of(blanks);
    return begin == std::string_view::npos ? std::string_view() : s.substr(begin);
}

constexpr std::string_view trimRight(std::string_view s, std::string_view blanks = kSpaceAndTab)
{
    const auto last = s.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

constexpr std::string_view trim(std::string_view s, std::string_view blanks = kSpaceAndTab)
{
    return trimRight(trimLeft(s, blanks), blanks);
}

// The first line of text, without its LF, and removes it (with the LF) from text.
constexpr std::string_view takeLine(std::string_view& text)
{
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

// Each line of text in turn, without its LF; a last line without one counts too.
template <typename F>
constexpr void forEachLine(std::string_view text, F&& f)
{
    while (!text.empty())
        f(takeLine(text));
}

// The value of a hex digit, -1 for any other character.
constexpr int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace text
