/*
 * Turns stored values into the text a caller receives, with one pair of quotes removed and the
 * length limited, and prepares text for writing so that this reading returns it.
 */
#include "ProfileValue.h"

#include "lang/ProfileText.h"
#include "text/Utf8.h"

namespace lang {

namespace {

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isEnclosedInQuotes(std::string_view text)
{
    // The size test keeps a lone quote from matching itself; two equal quotes enclose an empty
    // text.
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

} // namespace

std::string readProfileString(const ProfileDocument& document, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t bufferSize)
{
    // Returns early because bufferSize - 1 would wrap around at zero.
    if (bufferSize == 0)
        return {};
    const std::optional<std::string> stored = document.value(section, key);
    std::string_view text;
    if (stored) {
        text = *stored;
    } else {
        text = defaultValue;
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
    }
    // Defaults lose their quotes too, after their trailing spaces.
    if (isEnclosedInQuotes(text))
        text = text.substr(1, text.size() - 2);
    return std::string(text::leadingCharacters(text, bufferSize - 1));
}

std::string valueReadingBackAs(std::string_view text)
{
    const auto isBlank = [](char c) { return kProfileBlanks.find(c) != std::string_view::npos; };
    const bool blankAround = !text.empty() && (isBlank(text.front()) || isBlank(text.back()));
    // Quoted text gets a second pair, as reading removes just one: 'a' is stored as "'a'".
    if (blankAround || isEnclosedInQuotes(text))
        return '"' + std::string(text) + '"';
    return std::string(text);
}

} // namespace lang
