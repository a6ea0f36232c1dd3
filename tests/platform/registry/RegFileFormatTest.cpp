/*
 * Checks the text form of a hive in memory, without touching a file: the parser turns bytes into a
 * tree of keys and typed values, and the writer turns such a tree into text. Some tests fix the
 * exact text or bytes, others send awkward values through both directions and compare. Whatever
 * the parser cannot keep makes intact() false while the good parts stay readable, and the tests of
 * damaged input look at both halves of that rule.
 */
#include "platform/registry/RegFileFormat.h"
#include "platform/registry/Registry.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::registry {
namespace {

const std::string kRoot = "HKEY_CURRENT_USER";

// Gives text as the tree stores it, UTF-16 with the low byte first and a NUL at the end: u"0"
// becomes 30 00 00 00.
std::vector<std::uint8_t> utf16z(std::u16string text)
{
    text += u'\0';
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
}

// Unlike utf16z this adds the byte-order mark and no NUL, as the result stands for a whole file
// and not for a value.
std::string utf16LeFile(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Null for a missing key as for a missing value, so a test that wants to tell them apart has to
// call find itself.
const HiveValue* valueAt(const Hive& hive, const std::vector<std::string>& path, const std::string& name)
{
    const HiveKey* key = hive.find(path);
    return key ? key->value(name) : nullptr;
}

TEST(RegFileFormat, ParsesEachKindOfValue)
{
    // Covers what an export may contain: CRLF line ends, escapes in text, the default value, and a
    // hex list carried on to an indented second line.
    const std::string file =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
        "\"Text\"=\"a \\\"quoted\\\" \\\\ word\"\r\n"
        "@=\"default\"\r\n"
        "\"Number\"=dword:000003e8\r\n"
        "\"Bin\"=hex:01,02,\\\r\n"
        "  03\r\n"
        "\"Expand\"=hex(2):25,00,00,00\r\n"
        "\"Empty\"=hex(0):\r\n";
    const Hive hive = parseHive(file, kRoot);
    EXPECT_TRUE(hive.intact()) << hive.firstDamagedLine();
    const std::vector<std::string> desktop = {"Control Panel", "Desktop"};

    // Asked for in lower case although the file says "Text", because names are matched without
    // case.
    const HiveValue* text = valueAt(hive, desktop, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, kRegSz);
    // The escapes are resolved, and a NUL is added that the quoted form leaves out.
    EXPECT_EQ(text->data, utf16z(u"a \"quoted\" \\ word"));
    // The @ of the file is the default value, kept under the empty name.
    ASSERT_NE(valueAt(hive, desktop, ""), nullptr);
    EXPECT_EQ(valueAt(hive, desktop, "")->data, utf16z(u"default"));
    // Digits are written highest first but stored lowest byte first, so 000003e8 becomes E8 03 00
    // 00.
    EXPECT_EQ(valueAt(hive, desktop, "Number")->data, (std::vector<std::uint8_t>{0xE8, 0x03, 0, 0}));
    EXPECT_EQ(valueAt(hive, desktop, "Bin")->type, kRegBinary);
    EXPECT_EQ(valueAt(hive, desktop, "Bin")->data, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(valueAt(hive, desktop, "Expand")->type, kRegExpandSz);
    EXPECT_EQ(valueAt(hive, desktop, "Expand")->data, (std::vector<std::uint8_t>{0x25, 0, 0, 0}));
    EXPECT_EQ(valueAt(hive, desktop, "Empty")->type, kRegNone);
    EXPECT_TRUE(valueAt(hive, desktop, "Empty")->data.empty());
    // No header names this key; it was made on the way down to Desktop.
    EXPECT_NE(hive.find({"Control Panel"}), nullptr);
}

// One value to send through the writer and the parser; the description also becomes part of the
// test's name.
struct RoundTrip {
    const char* what;
    std::string name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
};

// Found by GoogleTest when it prints a parameter, which would otherwise come out as raw bytes.
std::ostream& operator<<(std::ostream& out, const RoundTrip& c) { return out << c.what; }

class RegFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(RegFileRoundTrip, WrittenThenReadGivesTheSameValue)
{
    const RoundTrip& c = GetParam();
    Hive hive(kRoot);
    // The key's name holds the characters that delimit headers and values, so each case also tests
    // that a header is read to its real end.
    hive.ensure({"Key [with] = \"odd\" ümlaut"}).setValue({c.name, c.type, c.data});
    const std::string text = writeHive(hive);
    EXPECT_TRUE(text::isValidUtf8(text));
    EXPECT_EQ(text.substr(0, 3), "Win"); // no byte-order mark

    const Hive back = parseHive(text, kRoot);
    EXPECT_TRUE(back.intact()) << text;
    const HiveValue* value = valueAt(back, {"Key [with] = \"odd\" ümlaut"}, c.name);
    ASSERT_NE(value, nullptr) << text;
    EXPECT_EQ(value->name, c.name);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
    // Writing what was read must give the same text again, or a hive would change a little with
    // each save.
    EXPECT_EQ(writeHive(back), text);
}

// The cases sit where the simple forms stop working. Quoted text implies one final NUL, so text
// with inner NULs, without a final one or with an odd number of bytes has to survive in another
// form. A dword needs four bytes, so one byte must not grow into four. A value really named @ must
// not turn into the default value, whose name is empty.
INSTANTIATE_TEST_SUITE_P(NastyCharacters, RegFileRoundTrip, testing::Values(
    RoundTrip{"quotes and backslashes", "a\"b\\c", kRegSz, utf16z(u"C:\\dir\\\"x\"\\")},
    RoundTrip{"equals and brackets", "=[x]=", kRegSz, utf16z(u"[HKEY_CURRENT_USER\\x]=\"y\"")},
    RoundTrip{"cp1252 letters", "é€Œ", kRegSz, utf16z(u"àéîõü €ŒŽšÿ")},
    RoundTrip{"embedded NULs", "nul", kRegSz, utf16z(std::u16string(u"a\0b\0", 4))},
    RoundTrip{"no terminating NUL", "bare", kRegSz, {'1', 0, '0', 0}},
    RoundTrip{"line breaks", "lines", kRegSz, utf16z(u"one\r\ntwo\n")},
    RoundTrip{"odd size text", "odd", kRegSz, {'a', 0, 'b'}},
    RoundTrip{"empty text", "empty", kRegSz, utf16z(u"")},
    RoundTrip{"default value", "", kRegSz, utf16z(u"d")},
    RoundTrip{"at sign name", "@", kRegDword, {1, 2, 3, 4}},
    RoundTrip{"dword", "dw", kRegDword, {0xE8, 0x03, 0, 0}},
    RoundTrip{"short dword", "dw2", kRegDword, {0xE8}},
    RoundTrip{"binary", "bin", kRegBinary, std::vector<std::uint8_t>(200, 0xAB)},
    RoundTrip{"expandable", "exp", kRegExpandSz, utf16z(u"%SystemRoot%")},
    RoundTrip{"multi", "multi", kRegMultiSz, utf16z(std::u16string(u"a\0b\0", 4))},
    RoundTrip{"unknown type", "weird", 0xFFFF0011u, {0, 1, 2}}),
    [](const testing::TestParamInfo<RoundTrip>& info) {
        // Test names may hold only letters, digits and underscores, so "short dword" becomes
        // short_dword. The descriptions must stay distinct and free of other signs.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(RegFileFormat, WritesRegeditsForms)
{
    Hive hive(kRoot);
    HiveKey& desktop = hive.ensure({"Control Panel", "Desktop"});
    desktop.setValue({"MenuShowDelay", kRegSz, utf16z(u"0")});
    desktop.setValue({"N", kRegDword, {0xE8, 0x03, 0, 0}});
    desktop.setValue({"B", kRegBinary, {0xAB, 0x01}});
    // Values appear in the order they were set, not by name, and the key in the middle gets a
    // header though it has no values.
    EXPECT_EQ(writeHive(hive),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "[HKEY_CURRENT_USER]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Control Panel]\n"
              "\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"
              "\"MenuShowDelay\"=\"0\"\n"
              "\"N\"=dword:000003e8\n"
              "\"B\"=hex:ab,01\n"
              "\n");
}

TEST(RegFileFormat, LongHexListsWrapBelowEightyColumns)
{
    Hive hive(kRoot);
    // At three characters a byte this makes about 300 characters, which cannot fit on fewer than
    // four lines.
    hive.ensure({"K"}).setValue({"v", kRegBinary, std::vector<std::uint8_t>(100, 0x5A)});
    const std::string text = writeHive(hive);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_LE(end - start, 80u);
        start = end + 1;
    }
    // The wrapped lines must also join up again into all the bytes.
    EXPECT_EQ(valueAt(parseHive(text, kRoot), {"K"}, "v")->data.size(), 100u);
}

TEST(RegFileFormat, ReadsUtf16WithByteOrderMarkAsWindowsExports)
{
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n"
        u"\"Wallpaper\"=\"C:\\\\Images\\\\été.bmp\"\r\n"
        u"\"Path\"=hex(2):25,00,00,00\r\n";
    const Hive hive = parseHive(utf16LeFile(text), kRoot);
    EXPECT_TRUE(hive.intact());
    EXPECT_EQ(valueAt(hive, {"Control Panel", "Desktop"}, "Wallpaper")->data, utf16z(u"C:\\Images\\été.bmp"));
    EXPECT_EQ(valueAt(hive, {"Control Panel", "Desktop"}, "Path")->data, (std::vector<std::uint8_t>{0x25, 0, 0, 0}));
}

TEST(RegFileFormat, ReadsUtf8WithByteOrderMarkAndCp1252)
{
    const std::string body = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=\"";
    // The three bytes of the mark stand before the header line and must be dropped before it is
    // compared.
    const Hive utf8 = parseHive("\xEF\xBB\xBF" + body + "é€\"\n", kRoot);
    EXPECT_TRUE(utf8.intact());
    EXPECT_EQ(valueAt(utf8, {"K"}, "v")->data, utf16z(u"é€"));

    // E9 would open a UTF-8 sequence of three bytes, but after 80 comes the closing quote, so the
    // file is not valid UTF-8. It is then read as cp1252, where E9 is é and 80 is €.
    const Hive cp1252 = parseHive(body + "\xE9\x80\"\n", kRoot);
    EXPECT_TRUE(cp1252.intact());
    EXPECT_EQ(valueAt(cp1252, {"K"}, "v")->data, utf16z(u"é€"));
}

TEST(RegFileFormat, KeysAndValuesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    const Hive hive = parseHive(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n\"A\"=\"1\"\n\n"
        "[hkey_current_user\\CONTROL PANEL\\desktop]\n\"B\"=\"2\"\n",
        kRoot);
    // Naming a key twice is no damage: the second header goes on with the same key. Naming a value
    // twice is, as one of the two would be lost.
    EXPECT_TRUE(hive.intact());
    const HiveKey* key = hive.find({"control panel", "DESKTOP"});
    ASSERT_NE(key, nullptr);
    // The first header decides the spelling; the later one in other capitals only adds its value.
    EXPECT_EQ(key->name(), "Desktop");
    EXPECT_EQ(key->values().size(), 2u);
}

struct Damaged {
    const char* what;
    std::string body; // after the header line
    bool headerMissing = false;
};

std::ostream& operator<<(std::ostream& out, const Damaged& c) { return out << c.what; }

class RegFileDamaged : public testing::TestWithParam<Damaged> {};

// Every damaged file is read as far as it can be: the good value before the damage and
// the one after it are both there, and the hive is marked so that it is never written.
TEST_P(RegFileDamaged, IsReadAroundTheDamageAndMarked)
{
    const Damaged& c = GetParam();
    // The damage sits between a value of K and a new header for L. That header gives the parser a
    // fresh start, even when the damage was in a key line and the values below it have no place to
    // go.
    const std::string file = std::string(c.headerMissing ? "" : "Windows Registry Editor Version 5.00\n")
                             + "[HKEY_CURRENT_USER\\K]\n\"before\"=\"1\"\n" + c.body
                             + "\n[HKEY_CURRENT_USER\\L]\n\"after\"=\"2\"\n";
    const Hive hive = parseHive(file, kRoot);
    EXPECT_FALSE(hive.intact());
    EXPECT_NE(valueAt(hive, {"K"}, "before"), nullptr);
    EXPECT_NE(valueAt(hive, {"L"}, "after"), nullptr);
}

// Beside broken syntax this lists lines that are well formed but have no place in the tree:
// comments, deletions, and keys of another root. Keeping quiet about them would let a rewrite drop
// them. The repeated value uses the name "before", which K already has, and hex:123 and the
// nine-digit dword are one digit too long.
INSTANTIATE_TEST_SUITE_P(Cases, RegFileDamaged, testing::Values(
    Damaged{"garbage line", "this is not a value"},
    Damaged{"comment", "; a comment would be lost"},
    Damaged{"unterminated text", "\"x\"=\"abc"},
    Damaged{"unknown escape", "\"x\"=\"a\\nb\""},
    Damaged{"text after the closing quote", "\"x\"=\"a\" b"},
    Damaged{"bad hex", "\"x\"=hex:zz"},
    Damaged{"hex byte too wide", "\"x\"=hex:123"},
    Damaged{"trailing comma", "\"x\"=hex:01,"},
    Damaged{"bad dword", "\"x\"=dword:123456789"},
    Damaged{"deleting a value", "\"x\"=-"},
    Damaged{"deleting a key", "[-HKEY_CURRENT_USER\\K]"},
    Damaged{"key of another root", "[HKEY_LOCAL_MACHINE\\K]\n\"x\"=\"1\""},
    Damaged{"empty key name", "[HKEY_CURRENT_USER\\a\\\\b]"},
    Damaged{"unclosed key", "[HKEY_CURRENT_USER\\a"},
    Damaged{"same value twice", "\"before\"=\"1\""},
    Damaged{"missing header", "", true}),
    [](const testing::TestParamInfo<Damaged>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(RegFileFormat, ValuesBeforeAnyKeyOrUnderABadKeyAreLeftOut)
{
    // One value comes before any key, the other under a key of a different root. Neither may slip
    // into the root or into the last good key.
    const Hive hive = parseHive(
        "Windows Registry Editor Version 5.00\n\"orphan\"=\"1\"\n[HKEY_USERS\\x]\n\"lost\"=\"2\"\n", kRoot);
    EXPECT_FALSE(hive.intact());
    EXPECT_TRUE(hive.root().values().empty());
    EXPECT_TRUE(hive.root().children().empty());
}

TEST(RegFileFormat, TruncatedFilesAreReadAsFarAsTheyGo)
{
    Hive full(kRoot);
    HiveKey& key = full.ensure({"K"});
    // Sixty bytes take about 180 characters, so each value runs over several lines and many cuts
    // fall inside one.
    for (int i = 0; i < 50; ++i)
        key.setValue({"v" + std::to_string(i), kRegBinary, std::vector<std::uint8_t>(60, static_cast<std::uint8_t>(i))});
    const std::string text = writeHive(full);
    // Whether the hive is intact is not asked, since a cut may fall just after a complete line.
    // Only half values are ruled out.
    for (std::size_t cut = 0; cut < text.size(); cut += 37) {
        const Hive hive = parseHive(text.substr(0, cut), kRoot);
        const HiveKey* k = hive.find({"K"});
        // A cut before the key's header leaves no key, and the empty vector then makes the loop do
        // nothing.
        for (const auto& value : k ? k->values() : std::vector<HiveValue>{})
            EXPECT_EQ(value.data.size(), 60u) << "cut at " << cut; // never half a value
    }
}

TEST(RegFileFormat, ALastLineWithoutItsEndIsTakenAsCut)
{
    // Without a line end, 01,02 might be the start of a longer list, so the value is dropped
    // although it would parse. The key above it ended properly and stays.
    const Hive hive = parseHive("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"v\"=hex:01,02", kRoot);
    EXPECT_FALSE(hive.intact());
    ASSERT_NE(hive.find({"K"}), nullptr);
    EXPECT_EQ(hive.find({"K"})->value("v"), nullptr);
}

TEST(RegFileFormat, UnpairedUtf16OrOddLengthMarksTheHive)
{
    std::string file = utf16LeFile(u"Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n\"v\"=\"1\"\r\n");
    // The file must be good to begin with, or the two checks below would prove nothing.
    EXPECT_TRUE(parseHive(file, kRoot).intact());
    // One more byte makes the length odd, leaving half a UTF-16 unit.
    EXPECT_FALSE(parseHive(file + "x", kRoot).intact());
    // Low byte first this is D800, the first half of a surrogate pair with no second half after
    // it.
    EXPECT_FALSE(parseHive(file + std::string("\x00\xD8", 2), kRoot).intact());
}

TEST(RegFileFormat, KeysDeeperThanTheRegistryAllowsAreLeftOut)
{
    std::string path = "HKEY_CURRENT_USER";
    // 600 levels, where the Windows registry allows 512.
    for (int i = 0; i < 600; ++i)
        path += "\\a";
    const Hive hive = parseHive("Windows Registry Editor Version 5.00\n[" + path + "]\n", kRoot);
    EXPECT_FALSE(hive.intact());
    // Not even the upper levels are made: the path is refused as a whole and not cut at the limit.
    EXPECT_EQ(hive.find({"a"}), nullptr);
}

TEST(RegFileFormat, ReadsAHiveOfSeveralMegabytesWithEitherLineEnd)
{
    Hive big(kRoot);
    for (int k = 0; k < 200; ++k) {
        HiveKey& key = big.ensure({"Software", "Key" + std::to_string(k)});
        for (int v = 0; v < 100; ++v)
            key.setValue({"Value" + std::to_string(v), kRegSz, utf16z(u"some text of a fair length, été")});
        // The blobs alone give 200 * 10000 bytes at three characters each, 6 million characters,
        // well over the size asserted below.
        key.setValue({"Blob", kRegBinary, std::vector<std::uint8_t>(10000, 7)});
    }
    const std::string lf = writeHive(big);
    ASSERT_GT(lf.size(), 4'000'000u);
    std::string crlf;
    for (const char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The list holds pointers so that it does not copy texts of several megabytes.
    for (const std::string* text : std::initializer_list<const std::string*>{&lf, &crlf}) {
        const Hive hive = parseHive(*text, kRoot);
        EXPECT_TRUE(hive.intact());
        // Both versions must come out as the text with plain line feeds, so the line end read
        // leaves no trace in the values.
        EXPECT_EQ(writeHive(hive), lf);
    }
}

} // namespace
} // namespace platform::registry
