// The writing rules. A write changes only the line it concerns and keeps every other byte
// of the file (comments, blank lines, spacing, line ends). Wine rewrites the whole file in
// its own layout instead; the values read back are the same either way.

#include "support/CaseName.h"
#include "support/TempFolder.h"
#include "lang/PrivateProfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using lang::writeProfileString;

namespace {

// One row of the rules table. The rule text is printed when a check fails and is also turned into
// the test's name, which googletest needs to be distinct within the suite, so no two rows may
// share a rule.
struct WriteCase {
    const char* rule;
    // An empty string is a different start from nullopt: the file then exists with no bytes in it,
    // and the first section goes in without a blank line before it.
    std::optional<std::string> before; // nullopt: no file yet
    std::string section;
    std::string key;
    std::string value;
    // The result the write must return. Rows with false expect the same bytes after as before, and
    // true does not imply a change: the row whose value already reads back the same succeeds with
    // the file untouched.
    bool succeeds;
    // The whole file, compared byte for byte, so line ends, byte-order marks and malformed bytes
    // count too.
    std::string after;
};

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

// Repeats the text; a count of zero or less gives an empty string.
std::string times(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Turns a row's readable UTF-8 text into the UTF-16 bytes of a file. The result is unwrapped
// without a check, so pass only text that can be encoded.
std::string le(const std::string& utf8)
{
    return lang::encodeText(utf8, lang::ProfileEncoding::Utf16Le).value();
}

} // namespace

// Each row gets its own temporary folder, so no row can see a file left by another.
TEST_P(ProfileWrite, FollowsTheRule)
{
    const WriteCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "Francais.lng";
    // With nullopt nothing is put on disk, and the write itself has to create the file.
    if (c.before)
        writeBytes(file, *c.before);
    EXPECT_EQ(writeProfileString(c.section, c.key, c.value, file), c.succeeds) << c.rule;
    // Checked after a refused write as well, which shows that a refusal leaves the file's bytes
    // alone. Both checks are EXPECT, so a wrong result does not hide wrong bytes.
    EXPECT_EQ(readBytes(file), c.after) << c.rule;
}

// Replacing a value rebuilds its whole line: "  KEY =  old  " written with key "key" becomes
// "KEY=new", keeping the file's spelling but losing the indent and the blanks around =. No such
// rebuild happens when the value reads back the same: " v" and the file's "  v " both read as "v".
// In the refused UTF-16 row, forty euro signs would add 80 bytes, none of them zero, to the 10
// bytes of the section line.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileWrite, testing::Values(
    WriteCase{"a new file is created, cp1252 with CR LF", std::nullopt, "a", "k", "M\xC3\xA9moire", true,
              "[a]\r\nk=M\xE9moire\r\n"},
    WriteCase{"an existing key's value is replaced in place", "[a]\r\nk=old\r\nj=1\r\n", "a", "k", "new", true,
              "[a]\r\nk=new\r\nj=1\r\n"},
    WriteCase{"the key keeps its spelling in the file, names matched without regard to case",
              "[A]\r\n  KEY =  old  \r\n", "a", "key", "new", true, "[A]\r\nKEY=new\r\n"},
    WriteCase{"a new key goes after the section's last line, before the blank lines",
              "[a]\r\nk=1\r\n\r\n[b]\r\nx=1\r\n", "a", "j", "2", true, "[a]\r\nk=1\r\nj=2\r\n\r\n[b]\r\nx=1\r\n"},
    WriteCase{"a last line without its end gets one", "[a]\r\nk=1", "a", "j", "2", true, "[a]\r\nk=1\r\nj=2\r\n"},
    WriteCase{"a new section goes at the end after a blank line", "[a]\r\nk=1\r\n", "b", "x", "1", true,
              "[a]\r\nk=1\r\n\r\n[b]\r\nx=1\r\n"},
    WriteCase{"no second blank line before a new section", "[a]\r\nk=1\r\n\r\n", "b", "x", "1", true,
              "[a]\r\nk=1\r\n\r\n[b]\r\nx=1\r\n"},
    WriteCase{"a new section in an empty file", "", "b", "x", "1", true, "[b]\r\nx=1\r\n"},
    WriteCase{"an LF file keeps LF", "[a]\nk=1\n", "a", "j", "2", true, "[a]\nk=1\nj=2\n"},
    WriteCase{"comments, blank lines and other keys stay as they were",
              "; head\r\n[a]\r\n; note\r\n\r\nk = 1\r\nj=1\r\n", "a", "k", "2", true,
              "; head\r\n[a]\r\n; note\r\n\r\nk=2\r\nj=1\r\n"},
    WriteCase{"the value is written as given, leading blank included", "[a]\r\n", "a", "Label18.Caption", " Min", true,
              "[a]\r\nLabel18.Caption= Min\r\n"},
    WriteCase{"a value that reads back the same leaves the file alone", "[a]\r\nk =  v \r\n", "a", "k", " v", true,
              "[a]\r\nk =  v \r\n"},
    WriteCase{"the first of two sections of one name takes the key", "[a]\r\nk=1\r\n[A]\r\nj=1\r\n", "a", "j", "2",
              true, "[a]\r\nk=1\r\nj=2\r\n[A]\r\nj=1\r\n"},
    WriteCase{"the first of two keys of one name is replaced", "[a]\r\nk=1\r\nk=2\r\n", "a", "k", "3", true,
              "[a]\r\nk=3\r\nk=2\r\n"},
    WriteCase{"keys before any section stay apart", "k=0\r\n", "a", "k", "1", true, "k=0\r\n\r\n[a]\r\nk=1\r\n"},
    WriteCase{"a key line without = gets its value", "[a]\r\nk\r\n", "a", "k", "v", true, "[a]\r\nk=v\r\n"},
    WriteCase{"a UTF-8 file stays UTF-8, its mark kept", "\xEF\xBB\xBF[a]\r\n", "a", "k", "\xE6\x97\xA5", true,
              "\xEF\xBB\xBF[a]\r\nk=\xE6\x97\xA5\r\n"},
    WriteCase{"bytes a write does not concern stay, even malformed ones", "\xEF\xBB\xBF[a]\r\nj=\xFF\r\n", "a", "k",
              "v", true, "\xEF\xBB\xBF[a]\r\nj=\xFF\r\nk=v\r\n"},
    WriteCase{"UTF-16 without a byte-order mark is written so, with no mark and no cp1252 line",
              le("[a]\r\nk=1\r\n"), "a", "j", "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5", true,
              le("[a]\r\nk=1\r\nj=\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\r\n")},
    WriteCase{"a write that would hide the encoding of a file without a mark is refused", le("[a]\r\n"), "a",
              "k", times("\xE2\x82\xAC", 40), false, le("[a]\r\n")},
    WriteCase{"a character cp1252 lacks is refused, not turned into ?", "[a]\r\n", "a", "k", "\xE6\x97\xA5", false,
              "[a]\r\n"},
    WriteCase{"a line break in a value is refused: it would write another key", "[a]\r\n", "a", "k",
              "x\r\n[b]", false, "[a]\r\n"},
    WriteCase{"= in a key is refused: the file would read another key", "[a]\r\n", "a", "k=j", "v", false, "[a]\r\n"},
    WriteCase{"an empty key is refused", "[a]\r\n", "a", " ", "v", false, "[a]\r\n"},
    WriteCase{"an empty section is refused", "[a]\r\n", "", "k", "v", false, "[a]\r\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return caseName(info.param.rule); });

// A missing file is created but a missing folder is not: the write returns false and "Lang" must
// still be absent afterwards.
TEST(ProfileWriteFailure, FailsWithoutTheFolderAndCreatesNothing)
{
    TempFolder folder;
    const auto file = folder / "Lang" / "Francais.lng";
    EXPECT_FALSE(writeProfileString("a", "k", "v", file));
    EXPECT_FALSE(std::filesystem::exists(folder / "Lang"));
}

TEST(ProfileWriteSequence, ReadsBackWhatWasWrittenAcrossManyWrites)
{
    TempFolder folder;
    const auto file = folder / "f.lng";
    // Even and odd numbers alternate between two sections. From i = 2 on, each new key of "even"
    // has to be inserted in the middle of the file, ahead of [odd], while the keys of "odd" go at
    // the end.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(writeProfileString(i % 2 ? "odd" : "even", "k" + std::to_string(i), "v" + std::to_string(i), file));
    // Differs from the stored k7 only in case, so it must replace v7 in place rather than add a
    // second key.
    ASSERT_TRUE(writeProfileString("odd", "K7", "seven", file));
    EXPECT_EQ(lang::readProfileString("ODD", "k7", "d", 255, file), "seven");
    EXPECT_EQ(lang::readProfileString("even", "k48", "d", 255, file), "v48");
    // k7 exists, but only under "odd", so asking "even" for it gives the default.
    EXPECT_EQ(lang::readProfileString("even", "k7", "d", 255, file), "d");
}
