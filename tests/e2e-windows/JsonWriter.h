#pragma once

// A small JSON writer for the test hook's answer: objects, arrays, strings, numbers,
// booleans and null, commas put where they belong. Strings are UTF-8 in and out; what is
// not valid UTF-8 comes out as U+FFFD, so the answer always parses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);
    JsonWriter& string(std::string_view utf8);
    JsonWriter& number(std::int64_t value);
    JsonWriter& boolean(bool value);
    JsonWriter& null();

    const std::string& text() const { return m_out; }

private:
    void beforeValue();

    std::string m_out;
    std::vector<bool> m_empty; // per open object or array: nothing written in it yet
    bool m_afterKey = false;
};

// `utf8` as a JSON string literal, quotes included.
std::string jsonString(std::string_view utf8);

} // namespace e2e
