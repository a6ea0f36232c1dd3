#pragma once

// The saved design-time properties of a reusable control: named values, each read with
// a default. An entry whose value equals its default may be left out when writing, and a
// missing entry reads as its default.
//
// Text format (one bag per control, several bags in one form-data file):
//
//   ; a comment line (also "#")
//   [RamLibre]                 <- starts the bag of the control named RamLibre
//   Scrolling=1                <- Name=value, one entry per line
//   Font=Arial,8.25,400,0,0,0
//
// Names are matched exactly. A value is the text after the first "=" up to the end of the
// line; backslash escapes keep it on one line and keep blanks at its ends: "\\" backslash,
// "\n" line feed, "\r" carriage return, "\t" tab, "\s" blank, "\xHH" any other byte.
// Booleans are written -1 (true) and 0 (false) and read back from those or True/False.
// Lines that are neither a comment, a "[name]" line nor hold "=" are ignored.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

class PropertyBag {
public:
    bool contains(const std::string& name) const;
    std::optional<std::string> raw(const std::string& name) const;

    std::string readString(const std::string& name, const std::string& defaultValue) const;
    // A stored value that is not a 32-bit integer (or Boolean) reads as the default.
    std::int32_t readInt(const std::string& name, std::int32_t defaultValue) const;
    bool readBool(const std::string& name, bool defaultValue) const;

    void writeString(const std::string& name, const std::string& value);
    void writeString(const std::string& name, const std::string& value, const std::string& defaultValue);
    void writeInt(const std::string& name, std::int32_t value);
    void writeInt(const std::string& name, std::int32_t value, std::int32_t defaultValue);
    void writeBool(const std::string& name, bool value, bool defaultValue);

    // Entries in the order they were first written (or read from text).
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }

    // The entries as lines of the text format (no "[name]" line).
    std::string toText() const;
    static PropertyBag fromText(std::string_view text);

private:
    void put(const std::string& name, const std::string& value);
    void remove(const std::string& name);

    std::vector<std::pair<std::string, std::string>> m_entries;
};

// A form-data file: the bags of a window's controls, by control name, in file order.
using FormData = std::vector<std::pair<std::string, PropertyBag>>;
FormData parseFormData(std::string_view text);
std::string formDataToText(const FormData& data);
const PropertyBag* findBag(const FormData& data, const std::string& controlName);

} // namespace runtime
