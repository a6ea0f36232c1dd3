/*
 * Checks jsonString and JsonWriter by comparing whole output strings, so a stray comma, quote or
 * escape anywhere fails the test. Escaping is tested on literals first, then comma placement
 * across nested containers, then keys.
 */
#include "JsonWriter.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

struct Escape {
    const char* in;
    const char* out;
};

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsTheRest)
{
    const Escape cases[] = {
        {"", R"("")"},
        {"&Quitter", R"("&Quitter")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\Lang\\", R"("C:\\Lang\\")"},
        {"a\nb\tc\rd", R"("a\nb\tc\rd")"},
        {"\b\f", R"("\b\f")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"Mémoire libérée €", "\"Mémoire libérée €\""},
        {"\xF0\x9F\x98\x80 /", "\"\xF0\x9F\x98\x80 /\""},
    };
    for (const Escape& c : cases)
        EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

TEST(JsonString, TurnsInvalidUtf8IntoReplacementCharacters)
{
    // The literal is split after \xFF because the hex escape would otherwise take in the b as
    // another digit.
    EXPECT_EQ(jsonString("a\xFF" "b"), "\"a\xEF\xBF\xBD" "b\"");
    EXPECT_EQ(jsonString("\xC3"), "\"\xEF\xBF\xBD\"");
    // The explicit length keeps the zero byte in the view; a plain literal would end there.
    EXPECT_EQ(jsonString(std::string_view("x\0y", 3)), R"("x\u0000y")");
}

TEST(JsonWriter, PutsCommasBetweenMembersAndElementsAtEveryDepth)
{
    JsonWriter json;
    // 4294967296 is 2 to the 32nd, one more than 32 unsigned bits hold, so this also checks that
    // number keeps 64-bit values.
    json.beginObject()
        .key("a").number(-12)
        .key("b").beginArray().boolean(true).boolean(false).null().beginObject().endObject().endArray()
        .key("c").beginObject().key("d").string("e").key("f").beginArray().endArray().endObject()
        .key("g").number(4294967296)
        .endObject();
    EXPECT_EQ(json.text(), R"({"a":-12,"b":[true,false,null,{}],"c":{"d":"e","f":[]},"g":4294967296})");
}

TEST(JsonWriter, EscapesKeysToo)
{
    JsonWriter json;
    json.beginObject().key("a\"b").string("").endObject();
    EXPECT_EQ(json.text(), R"({"a\"b":""})");
}

} // namespace
} // namespace e2e
