#include "Configuration.h"

#include "Application.h"
#include "platform/Desktop.h"

#include <array>

namespace settings {

namespace {

constexpr const char* kAutomatic = "Automatic";
constexpr const char* kManual = "Manual";
constexpr const char* kTrue = "1";
constexpr const char* kFalse = "0";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

struct BoxKey {
    const char* key;
    bool Configuration::*field;
};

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
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > kMaxMinutes) // also keeps a long run of digits from overflowing
            return std::nullopt;
    }
    if (value < kMinMinutes)
        return std::nullopt;
    return value;
}

std::string minutesText(int minutes)
{
    return ' ' + std::to_string(minutes);
}

std::optional<Configuration> readConfiguration(platform::Desktop& desktop)
{
    // A key never written reads as empty: a saved value is never empty.
    const auto read = [&desktop](const char* key) { return desktop.readSetting(kApplicationTitle, kGroup, key, ""); };

    bool anySaved = false;
    Configuration configuration;
    const std::string method = read(key::kMethod);
    anySaved |= !method.empty();
    if (method == kAutomatic)
        configuration.method = Method::Automatic;
    else if (method == kManual)
        configuration.method = Method::Manual;
    for (const BoxKey& box : kBoxes) {
        const std::string value = read(box.key);
        anySaved |= !value.empty();
        configuration.*box.field = value == kTrue;
    }
    const std::string minutes = read(key::kMinutes);
    anySaved |= !minutes.empty();
    configuration.minutes = parseMinutes(minutes).value_or(kDesignMinutes);
    if (!anySaved)
        return std::nullopt;
    return configuration;
}

void writeConfiguration(platform::Desktop& desktop, const Configuration& configuration)
{
    const auto write = [&desktop](const char* key, const std::string& value) {
        desktop.writeSetting(kApplicationTitle, kGroup, key, value);
    };
    const char* method = configuration.method == Method::Automatic ? kAutomatic
                         : configuration.method == Method::Manual  ? kManual
                                                                   : "None";
    write(key::kMethod, method);
    for (const BoxKey& box : kBoxes)
        write(box.key, configuration.*box.field ? kTrue : kFalse);
    write(key::kMinutes, std::to_string(configuration.minutes));
}

} // namespace settings
