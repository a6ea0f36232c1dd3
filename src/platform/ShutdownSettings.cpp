/*
 * Translates between the two helper actions and their command-line names, and turns a time span
 * into milliseconds. Both name lookups scan one table, so a name and its action map back to each
 * other. The span parser keeps no state and gives up at the first piece it cannot read.
 */
#include "ShutdownSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

namespace {

constexpr std::array<std::pair<ShutdownAction, std::string_view>, 2> kActionNames = {{
    {ShutdownAction::WriteServiceStopWait, "write-service-stop-wait"},
    {ShutdownAction::RemoveServiceStopWait, "remove-service-stop-wait"},
}};

struct Unit {
    std::string_view name;
    double ms;
};
// systemd.time(7)'s units, longest names first so that "ms" is not read as "m" + "s".
constexpr Unit kUnits[] = {
    {"seconds", 1000},  {"second", 1000}, {"minutes", 60000}, {"minute", 60000},  {"hours", 3600000},
    {"hour", 3600000},  {"msec", 1},      {"usec", 0.001},    {"sec", 1000},      {"min", 60000},
    {"hr", 3600000},    {"ms", 1},        {"us", 0.001},      {"s", 1000},        {"m", 60000},
    {"h", 3600000},
};

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view shutdownActionName(ShutdownAction action)
{
    for (const auto& [known, name] : kActionNames)
        if (known == action)
            return name;
    // An action without a row gives an empty view.
    return {};
}

std::optional<ShutdownAction> shutdownActionNamed(std::string_view name)
{
    for (const auto& [action, known] : kActionNames)
        if (known == name)
            return action;
    return std::nullopt;
}

// Reads number and unit pairs until the text ends and adds them up: "1min 30s" is 60000 + 30000 =
// 90000.
std::optional<std::int64_t> parseTimeSpanMs(std::string_view text)
{
    double total = 0;
    bool any = false;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && blank(text[i]))
            ++i;
        if (i == text.size())
            break;
        double number = 0;
        const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), number);
        // from_chars reads "infinity" as a number, so the finite check is what turns it away.
        if (error != std::errc() || !std::isfinite(number) || number < 0)
            return std::nullopt;
        i = static_cast<std::size_t>(end - text.data());
        while (i < text.size() && blank(text[i]))
            ++i;
        // The unit is the whole run of letters, compared whole; a digit ends it, so "1min30s"
        // needs no blank.
        std::size_t unitEnd = i;
        while (unitEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[unitEnd])))
            ++unitEnd;
        const std::string_view unit = text.substr(i, unitEnd - i);
        // Zero marks an unknown unit, since no table entry has that scale.
        double scale = unit.empty() ? 1000 : 0; // a bare number is seconds
        for (const Unit& known : kUnits)
            if (known.name == unit)
                scale = known.ms;
        if (scale == 0)
            return std::nullopt;
        total += number * scale;
        any = true;
        i = unitEnd;
    }
    // Empty or blank text is no span, while "0" is a span of 0.
    if (!any)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(total));
}

} // namespace platform
