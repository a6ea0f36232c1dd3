/*
 * Keeps the translations in an array parallel to the French table, both indexed by the value of
 * Text. loadTexts replaces the translations from a document and resetTexts empties them. text
 * takes the translation if there is one, else the French, and formatText then puts the arguments
 * in.
 */
#include "RunTimeTexts.h"

#include "lang/ProfileValue.h"

#include <array>
#include <limits>
#include <optional>

namespace lang {

namespace {

// The Text enum expands the same list, so an entry's position equals its Text value; the lookups
// index by it without a range check.
constexpr TextEntry kTable[] = {
#define PELMAR_TEXT_ENTRY(key, french) {#key, french},
    PELMAR_RUN_TIME_TEXTS(PELMAR_TEXT_ENTRY)
#undef PELMAR_TEXT_ENTRY
};
constexpr std::size_t kTextCount = std::size(kTable);

// Values are read whole (the files' own size bound is the only one).
constexpr std::size_t kWholeValue = std::numeric_limits<std::size_t>::max();

// The translations in force; none means French. The program reads and changes them on its
// interface thread only.
std::array<std::optional<std::string>, kTextCount>& translations()
{
    static std::array<std::optional<std::string>, kTextCount> table;
    return table;
}

} // namespace

std::span<const TextEntry> textTable()
{
    return kTable;
}

const TextEntry& textEntry(Text id)
{
    return kTable[static_cast<std::size_t>(id)];
}

std::string formatText(std::string_view pattern, std::span<const std::string_view> args)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // With the argument "42", "%1 %" gives "42 %": the last sign has no digit after it. A "%2"
        // there fails the next test, so the sign is copied and its digit follows on the next turn.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::string text(Text id, std::span<const std::string_view> args)
{
    const std::size_t index = static_cast<std::size_t>(id);
    const std::optional<std::string>& translation = translations()[index];
    return formatText(translation ? std::string_view(*translation) : kTable[index].french, args);
}

bool loadTexts(const ProfileDocument& document)
{
    auto& table = translations();
    bool changed = false;
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const std::string_view key = kTable[i].key;
        std::optional<std::string> translation;
        // Presence is asked first because the read gives an empty text for a missing key as well
        // as for an empty value; an empty value counts as a translation.
        if (document.value(kTextsSection, key))
            translation = readProfileString(document, kTextsSection, key, {}, kWholeValue);
        // A translation that says what the French text says changes nothing shown.
        const std::string_view before = table[i] ? std::string_view(*table[i]) : kTable[i].french;
        const std::string_view after = translation ? std::string_view(*translation) : kTable[i].french;
        // Compared before the move below, since `before` may point into table[i] and `after` into
        // `translation`.
        changed = changed || before != after;
        table[i] = std::move(translation);
    }
    return changed;
}

void resetTexts()
{
    for (std::optional<std::string>& translation : translations())
        translation.reset();
}

} // namespace lang
