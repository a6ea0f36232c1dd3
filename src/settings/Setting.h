#pragma once

// A per-user setting by name and type: a group and a key of the application's settings
// (Application.h), read and written as text through the Desktop's store. Declaring a new
// setting is one line: `inline constexpr Key<bool> kSomething{kGroup, "Something"};`.

#include "platform/Desktop.h"

#include <string>

namespace settings {

template <typename T>
struct Key {
    const char* group;
    const char* name;
};

// Texts are kept as they are, whole numbers in decimal, yes/no as "1" / "0". A read gives
// the saved value, or `fallback` when the key was never written or does not read as its type
// (blanks around a number are allowed).
std::string read(platform::Desktop& desktop, const Key<std::string>& key, const std::string& fallback);
int read(platform::Desktop& desktop, const Key<int>& key, int fallback);
bool read(platform::Desktop& desktop, const Key<bool>& key, bool fallback);

// Whether the value was saved, as the Desktop's store says.
platform::DesktopOutcome write(platform::Desktop& desktop, const Key<std::string>& key, const std::string& value);
platform::DesktopOutcome write(platform::Desktop& desktop, const Key<int>& key, int value);
platform::DesktopOutcome write(platform::Desktop& desktop, const Key<bool>& key, bool value);

// Whether the key holds something: a number or a yes/no once written always does.
bool isSaved(platform::Desktop& desktop, const char* group, const char* name);
template <typename T>
bool isSaved(platform::Desktop& desktop, const Key<T>& key)
{
    return isSaved(desktop, key.group, key.name);
}

} // namespace settings
