/*
 * Builds JSON text by appending to one string, with beforeValue deciding at each step whether a
 * comma is due. Opening a container pushes a fresh flag and closing it pops that flag, so every
 * begin needs its matching end. Callers keep the nesting right and write a key before each value
 * in an object.
 */
#include "JsonWriter.h"

#include "text/Utf16.h"

#include <cstdio>

namespace e2e {

std::string jsonString(std::string_view utf8)
{
    bool valid = true;
    const std::u16string wide = text::utf8ToUtf16(utf8, &valid);
    // Only invalid input is rebuilt from the decoded text, where bad bytes have become replacement
    // characters; valid bytes are kept as they are.
    const std::string clean = valid ? std::string(utf8) : text::utf16ToUtf8(wide);
    std::string out = "\"";
    for (const char c : clean) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Where char is signed, the cast keeps UTF-8 bytes from 0x80 up from looking negative
            // and so falling below 0x20.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

void JsonWriter::beforeValue()
{
    // A value after its key takes no comma, as key() has already placed it: in {"a":1,"b":2 the
    // comma comes from the key b, and the 2 only clears the flag.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_empty.empty()) {
        if (!m_empty.back())
            m_out += ',';
        m_empty.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject()
{
    beforeValue();
    m_out += '{';
    m_empty.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject()
{
    m_out += '}';
    m_empty.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray()
{
    beforeValue();
    m_out += '[';
    m_empty.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray()
{
    m_out += ']';
    m_empty.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    beforeValue();
    m_out += jsonString(name);
    m_out += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view utf8)
{
    beforeValue();
    m_out += jsonString(utf8);
    return *this;
}

JsonWriter& JsonWriter::number(std::int64_t value)
{
    beforeValue();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value)
{
    beforeValue();
    m_out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    beforeValue();
    m_out += "null";
    return *this;
}

} // namespace e2e
