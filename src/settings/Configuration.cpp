#include "Configuration.h"

#include "text/Lines.h"

#include <array>

namespace settings {

namespace {

constexpr const char* kAutomatic = "Automatic";
constexpr const char* kManual = "Manual";
constexpr const char* kNone = "None";

struct BoxKey {
    Key<bool> key;
    bool Configuration::*field;
};

// Pairs each key with its member. Reading and writing both walk this table, so a new check box
// needs a row here and a larger array size.
constexpr std::array<BoxKey, 6> kBoxes = {{
    {key::kAlwaysOnTop, &Configuration::alwaysOnTop},
    {key::kLaunchAtLogin, &Configuration::launchAtLogin},
    {key::kStartHidden, &Configuration::startHidden},
    {key::kCleanDocuments, &Configuration::cleanDocuments},
    {key::kCleanClipboard, &Configuration::cleanClipboard},
    {key::kOptimiseEvery, &Configuration::optimiseEvery},
}};

} // namespace

std::optional<int> parseMinutes(std::string_view text)
{
    text = text::trim(text);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after every digit, so value is at most 1440 before the next multiplication.
        // Leading zeros are harmless: "0045" gives 45.
        if (value > kMaxMinutes) // also keeps a long run of digits from overflowing
            return std::nullopt;
    }
    if (value < kMinMinutes)
        return std::nullopt;
    return value;
}

MinutesInput checkMinutesInput(std::string_view text)
{
    if (parseMinutes(text))
        return MinutesInput::Acceptable;
    int value = 0;
    for (const char c : text::trim(text)) {
        if (c < '0' || c > '9')
            return MinutesInput::Invalid;
        value = value * 10 + (c - '0');
        if (value > kMaxMinutes)
            return MinutesInput::Invalid;
    }
    return MinutesInput::Intermediate;
}

std::string minutesText(int minutes)
{
    // The leading blank is trimmed again by parseMinutes.
    return ' ' + std::to_string(minutes);
}

std::optional<Configuration> readConfiguration(platform::Desktop& desktop)
{
    // Tracked apart from the values, because a saved choice may equal its default and still count
    // as applied.
    bool anySaved = isSaved(desktop, key::kMethod) || isSaved(desktop, key::kMinutes);
    Configuration configuration;
    const std::string method = read(desktop, key::kMethod, "");
    if (method == kAutomatic)
        configuration.method = Method::Automatic;
    else if (method == kManual)
        configuration.method = Method::Manual;
    for (const BoxKey& box : kBoxes) {
        anySaved |= isSaved(desktop, box.key);
        configuration.*box.field = read(desktop, box.key, false);
    }
    const int minutes = read(desktop, key::kMinutes, kDesignMinutes);
    // The store may hold any integer, so the range is enforced here as well as in parseMinutes.
    configuration.minutes = minutes >= kMinMinutes && minutes <= kMaxMinutes ? minutes : kDesignMinutes;
    if (!anySaved)
        return std::nullopt;
    return configuration;
}

platform::DesktopOutcome writeConfiguration(platform::Desktop& desktop, const Configuration& configuration)
{
    const char* method = configuration.method == Method::Automatic ? kAutomatic
                         : configuration.method == Method::Manual  ? kManual
                                                                   : kNone;
    if (auto outcome = write(desktop, key::kMethod, method); !outcome.ok())
        return outcome;
    for (const BoxKey& box : kBoxes)
        if (auto outcome = write(desktop, box.key, configuration.*box.field); !outcome.ok())
            return outcome;
    return write(desktop, key::kMinutes, configuration.minutes);
}

} // namespace settings
