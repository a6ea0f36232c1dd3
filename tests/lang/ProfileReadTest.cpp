// The reading rules, checked against the Windows profile functions (GetPrivateProfileStringA
// under Wine) where they have a rule. Where ours differ, the test says so.

#include "lang/PrivateProfile.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

using lang::ProfileDocument;
using lang::readProfileString;

namespace {

// Runs a table of small profile files through the parser and the reader, all in memory, and
// compares the text that comes back. A ReadCase holds a file's raw bytes, the names asked for, the
// default and the expected text; FollowsTheRule parses the bytes and reads with kBuffer, which
// counts the closing NUL and so leaves 254 characters. File bytes are in the file's own encoding,
// while names, defaults and expected texts are UTF-8: e acute is E9 in a cp1252 file but C3 A9
// when asked for. The last test varies the buffer size instead.
constexpr std::size_t kBuffer = 255;

// The rule serves twice, as the message of a failure and, through caseName, as the test's name.
// Files holding NULs must be built with an explicit length, because a std::string made from a
// plain literal ends at the first NUL: [s] CR LF k=ab NUL cd CR LF needs its 14, or the bytes
// after ab would be lost and the case would prove nothing.
struct ReadCase {
    const char* rule;
    std::string file;
    std::string section;
    std::string key;
    std::string defaultValue;
    std::string expected;
};

// The count is of copies, not bytes: 254 copies of a two-byte UTF-8 letter are 254 characters in
// 508 bytes, which is how the cases tell a cut by characters from a cut by bytes. Zero copies give
// an empty text.
std::string repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// 46 characters more than a read with kBuffer can return.
const std::string k300 = repeat("x", 300);

// Gives the encoded text without a byte-order mark, as the cases that rely on detection need.
// value() throws if the encoder has no result, so a case with text it cannot encode stops with an
// error instead of testing an empty file.
std::string utf16(const std::string& utf8, lang::ProfileEncoding encoding)
{
    return lang::encodeText(utf8, encoding).value();
}

class ProfileRead : public testing::TestWithParam<ReadCase> {};

} // namespace

TEST_P(ProfileRead, FollowsTheRule)
{
    const ReadCase& c = GetParam();
    // Parsing straight from the bytes keeps the store, its cache and the disk out of these cases,
    // so a failure here lies in decoding, parsing or the reading rules.
    const ProfileDocument document = ProfileDocument::parse(c.file);
    EXPECT_EQ(readProfileString(document, c.section, c.key, c.defaultValue, kBuffer), c.expected) << c.rule;
}

// A new rule needs only a new ReadCase. The last argument turns each rule into a test name, and
// googletest accepts only unique names of letters, digits and underscores, so two cases must not
// share the same wording. Where a file has two candidate lines, their values differ (1 and 2,
// say), so that the result shows which one was taken.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileRead, testing::Values(
    ReadCase{"section and key names ignore case",
             "[FRMESSAIMEMCPU]\r\nreycommand1.caption=Quit\r\n", "frmEssaiMemCpu", "ReyCommand1.Caption", "d", "Quit"},
    ReadCase{"case is ignored for the French letters too",
             "[\xC9t\xE9]\r\nCl\xC9=v\r\n", "\xC3\xA9t\xC3\xA9", "cl\xC3\xA9", "d", "v"},
    ReadCase{"blanks around names and values are dropped, inner blanks kept",
             "[s]\r\n  k  =   v  v  \r\n", "s", "k", "d", "v  v"},
    ReadCase{"tabs are blanks", "[s]\r\n\tk\t=\tv\t\r\n", "s", "k", "d", "v"},
    ReadCase{"blanks inside the brackets are dropped", "[  s  ]\r\nk=v\r\n", "s", "k", "d", "v"},
    ReadCase{"blanks around the asked names are dropped", "[s]\r\nk=v\r\n", " s ", " k ", "d", "v"},
    ReadCase{"one pair of double quotes goes, keeping the blanks inside", "[s]\r\nk= \"  v  \" \r\n", "s", "k", "d", "  v  "},
    ReadCase{"single quotes count as quotes", "[s]\r\nk='v'\r\n", "s", "k", "d", "v"},
    ReadCase{"only the outer pair goes", "[s]\r\nk=\"\"v\"\"\r\n", "s", "k", "d", "\"v\""},
    ReadCase{"unlike quotes stay", "[s]\r\nk=\"v'\r\n", "s", "k", "d", "\"v'"},
    ReadCase{"a lone quote stays", "[s]\r\nk=\"\r\n", "s", "k", "d", "\""},
    ReadCase{"a pair of quotes is an empty value", "[s]\r\nk=\"\"\r\n", "s", "k", "d", ""},
    ReadCase{"an empty value is a value, not the default", "[s]\r\nk=\r\n", "s", "k", "d", ""},
    ReadCase{"a line without = is a key without value: the default", "[s]\r\nk\r\n", "s", "k", "d", "d"},
    ReadCase{"a missing key gives the default", "[s]\r\nk=v\r\n", "s", "j", "d", "d"},
    ReadCase{"a missing section gives the default", "[s]\r\nk=v\r\n", "t", "k", "d", "d"},
    ReadCase{"an empty file gives the default", "", "s", "k", "d", "d"},
    ReadCase{"the default loses its trailing blanks", "", "s", "k", "Syst\xC3\xA8me : ", "Syst\xC3\xA8me :"},
    ReadCase{"the default keeps its leading blanks", "", "s", "k", "  x", "  x"},
    // Wine keeps one blank of an all-blank default; we drop them all, as documented.
    ReadCase{"an all-blank default reads empty", "", "s", "k", "   ", ""},
    ReadCase{"the default loses one pair of quotes too", "", "s", "k", "\"d\"", "d"},
    ReadCase{"LF ends lines", "[s]\nk=v\nj=w\n", "s", "j", "d", "w"},
    ReadCase{"a lone CR ends lines", "[s]\rk=v\rj=w\r", "s", "j", "d", "w"},
    ReadCase{"CR LF, LF and CR mixed", "[s]\r\nk=v\nj=w\ri=u", "s", "i", "d", "u"},
    ReadCase{"the last line may lack its end", "[s]\r\nk=v", "s", "k", "d", "v"},
    ReadCase{"the first of two keys of one name wins", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "d", "1"},
    ReadCase{"only the first of two sections of one name is searched",
             "[s]\r\na=1\r\n[S]\r\nb=2\r\n", "s", "b", "d", "d"},
    ReadCase{"a ; line is a key no caller asks for", "[s]\r\n;k=x\r\nk=v\r\n", "s", "k", "d", "v"},
    ReadCase{"keys before any section are never found", "k=v\r\n[s]\r\nj=w\r\n", "s", "k", "d", "d"},
    ReadCase{"a [ line without ] is a key line of the current section",
             "[s]\r\n[oops\r\nk=v\r\n", "s", "k", "d", "v"},
    ReadCase{"a section name runs to the last ]", "[a]b]\r\nk=v\r\n", "a]b", "k", "d", "v"},
    ReadCase{"a value ends at a NUL", std::string("[s]\r\nk=ab\0cd\r\n", 14), "s", "k", "d", "ab"},
    ReadCase{"a name ends at a NUL", std::string("[s]\r\nk\0z=5\r\n", 12), "s", "k", "d", "5"},
    ReadCase{"the first = splits name and value", "[s]\r\nk=a=b\r\n", "s", "k", "d", "a=b"},
    ReadCase{"cp1252 bytes, the euro sign among them", "[s]\r\nk=M\xE9moire \x80\r\n", "s", "k", "d",
             "M\xC3\xA9moire \xE2\x82\xAC"},
    ReadCase{"cp1252's unassigned bytes read as C1 controls", "[s]\r\nk=\x81\r\n", "s", "k", "d", "\xC2\x81"},
    ReadCase{"a UTF-8 byte-order mark makes the file UTF-8, shown in full",
             "\xEF\xBB\xBF[s]\r\nk=M\xC3\xA9moire \xE2\x82\xAC \xE6\x97\xA5\r\n", "s", "k", "d",
             "M\xC3\xA9moire \xE2\x82\xAC \xE6\x97\xA5"},
    ReadCase{"malformed UTF-8 reads as replacement characters", "\xEF\xBB\xBF[s]\r\nk=a\xFF\r\n", "s", "k", "d",
             "a\xEF\xBF\xBD"},
    ReadCase{"a UTF-16 byte-order mark makes the file UTF-16",
             std::string("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 22), "s", "k", "d", "\xC3\xA9"},
    ReadCase{"UTF-16 without a byte-order mark is told by the NULs of its ASCII text",
             utf16("[s]\r\nk=M\xC3\xA9moire \xE2\x82\xAC\r\n", lang::ProfileEncoding::Utf16Le), "s", "k", "d",
             "M\xC3\xA9moire \xE2\x82\xAC"},
    ReadCase{"big-endian UTF-16 without a byte-order mark too",
             utf16("[s]\r\nk=\xE6\x97\xA5\r\n", lang::ProfileEncoding::Utf16Be), "s", "k", "d", "\xE6\x97\xA5"},
    ReadCase{"mostly other scripts, with ASCII names, is still UTF-16",
             utf16("[frmEssaiMemCpu]\r\nLabel5.Caption=" + repeat("\xD0\x96", 200) + "\r\n",
                   lang::ProfileEncoding::Utf16Le),
             "frmEssaiMemCpu", "Label5.Caption", "d", repeat("\xD0\x96", 200)},
    ReadCase{"a few NULs in cp1252 text leave it cp1252", std::string("[s]\r\nk=a\0b\r\nj=c\0\r\n", 18), "s", "j",
             "d", "c"},
    ReadCase{"a value is cut to 254 characters", "[s]\r\nk=" + k300 + "\r\n", "s", "k", "d", repeat("x", 254)},
    ReadCase{"the cut comes after the blanks are dropped", "[s]\r\nk=     " + k300 + "\r\n", "s", "k", "d",
             repeat("x", 254)},
    ReadCase{"a quoted long value loses its quotes and is cut", "[s]\r\nk=\"" + k300 + "\"\r\n", "s", "k", "d",
             repeat("x", 254)},
    ReadCase{"the cut counts characters, not bytes", "\xEF\xBB\xBF[s]\r\nk=" + repeat("\xC3\xA9", 300) + "\r\n",
             "s", "k", "d", repeat("\xC3\xA9", 254)},
    ReadCase{"a long default is cut too", "", "s", "k", k300, repeat("x", 254)}),
    [](const testing::TestParamInfo<ReadCase>& info) { return caseName(info.param.rule); });

TEST(ProfileReadBuffer, TheTextIsWhatFitsTheBufferWithItsNul)
{
    const ProfileDocument document = ProfileDocument::parse("[s]\r\nk=abcdef\r\n");
    // Four places less one for the NUL leave three of the six characters.
    EXPECT_EQ(readProfileString(document, "s", "k", "d", 4), "abc");
    // The NUL takes the only place, so the value is found but nothing of it fits.
    EXPECT_EQ(readProfileString(document, "s", "k", "d", 1), "");
    // Zero needs care of its own: size minus one in an unsigned type wraps to a huge number, and
    // the whole of abcdef would come back.
    EXPECT_EQ(readProfileString(document, "s", "k", "d", 0), "");
}
