#include "Setting.h"

#include "Application.h"
#include "platform/Desktop.h"
#include "text/Lines.h"

#include <charconv>
#include <string_view>

namespace settings {

namespace {

constexpr const char* kYes = "1";
constexpr const char* kNo = "0";

std::string readText(platform::Desktop& desktop, const char* group, const char* name, const std::string& fallback)
{
    return desktop.readSetting(kApplicationTitle, group, name, fallback);
}

platform::DesktopOutcome writeText(platform::Desktop& desktop, const char* group, const char* name,
                                   const std::string& value)
{
    return desktop.writeSetting(kApplicationTitle, group, name, value);
}

} // namespace

std::string read(platform::Desktop& desktop, const Key<std::string>& key, const std::string& fallback)
{
    return readText(desktop, key.group, key.name, fallback);
}

int read(platform::Desktop& desktop, const Key<int>& key, int fallback)
{
    const std::string saved = readText(desktop, key.group, key.name, "");
    const std::string_view text = text::trim(saved);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number followed by anything else, or one too large for an int, is refused as a whole: "45
    // min" gives the fallback, not 45.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return fallback;
    return value;
}

bool read(platform::Desktop& desktop, const Key<bool>& key, bool fallback)
{
    const std::string saved = readText(desktop, key.group, key.name, "");
    // The comparison is exact, without trimming: " 1" or "true" matches neither form and gives the
    // fallback.
    if (saved == kYes)
        return true;
    if (saved == kNo)
        return false;
    return fallback;
}

platform::DesktopOutcome write(platform::Desktop& desktop, const Key<std::string>& key, const std::string& value)
{
    return writeText(desktop, key.group, key.name, value);
}

platform::DesktopOutcome write(platform::Desktop& desktop, const Key<int>& key, int value)
{
    return writeText(desktop, key.group, key.name, std::to_string(value));
}

platform::DesktopOutcome write(platform::Desktop& desktop, const Key<bool>& key, bool value)
{
    return writeText(desktop, key.group, key.name, value ? kYes : kNo);
}

// Absence is recognised by the empty fallback coming back, so a setting stored as empty text also
// counts as not saved.
bool isSaved(platform::Desktop& desktop, const char* group, const char* name)
{
    return !readText(desktop, group, name, "").empty();
}

} // namespace settings
