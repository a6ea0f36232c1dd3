// The table of run-time texts: its reading from a chosen file (French where the file gives
// nothing) and the filling in of figures. Its export is ModTrans's (ModTransTest).

#include "support/CaseName.h"
#include "lang/ProfileValue.h"
#include "lang/RunTimeTexts.h"
#include "text/CaseFold.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using lang::Text;

namespace {

// The loaded texts are shared by the whole process, not held by the fixture, so each test has to
// hand them back in French or the next one would start with its texts.
class RunTimeTexts : public testing::Test {
protected:
    void TearDown() override { lang::resetTexts(); }

    // Takes the bytes as a file would hold them, without touching the disk. It drops the result of
    // loadTexts; the test that checks that result calls loadTexts itself.
    void load(const std::string& bytes) { lang::loadTexts(lang::ProfileDocument::parse(bytes)); }
};

struct FormatCase {
    const char* rule;
    const char* pattern;
    // Views, not copies: the arguments must outlive the test run, which string literals do and
    // temporary strings would not.
    std::vector<std::string_view> args;
    const char* expected;
};

class FormatText : public testing::TestWithParam<FormatCase> {};

} // namespace

TEST_F(RunTimeTexts, KeysAreDistinctWithoutRegardToCaseAndEveryOneIsAPlainName)
{
    std::set<std::string> folded;
    for (const lang::TextEntry& entry : lang::textTable()) {
        // The insertion fails when an earlier key folds to the same text, so the message names the
        // later of the two.
        EXPECT_TRUE(folded.insert(text::foldCase(entry.key)).second) << entry.key;
        // Any of these characters would keep the key from being read back from a profile line: =
        // ends the key, [ and ; can open a section or a comment, and blanks around a key are
        // dropped.
        EXPECT_EQ(entry.key.find_first_of("=[ ;\t"), std::string_view::npos) << entry.key;
        EXPECT_FALSE(entry.french.empty()) << entry.key;
    }
}

TEST_F(RunTimeTexts, WithNothingLoadedEveryTextIsTheFrenchOne)
{
    EXPECT_EQ(lang::text(Text::MemoryUsed, {"1 234,50"}), "Mémoire utilisée : 1 234,50 Mo");
    EXPECT_EQ(lang::text(Text::UpTime, {"2", "5", "7"}), "Temps de travail : 2h 5mn 7s");
    // The French texts keep their outer blanks, unlike unquoted values read from a file.
    EXPECT_EQ(lang::text(Text::MonitorCpuFrame), " CPU utilisé : ");
}

TEST_F(RunTimeTexts, AFileWithoutTheSectionOrWithoutAKeyKeepsTheFrenchText)
{
    load("[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quit\r\n");
    EXPECT_EQ(lang::text(Text::SystemPlatform, {"Linux"}), "Système : Linux");

    // Section and key are both written in another case than the table's, and still match.
    load("[TEXTS]\r\nmemoryused=Used memory: %1 MB\r\nSystemPlatform=System: %1\r\n");
    EXPECT_EQ(lang::text(Text::MemoryUsed, {"12.50"}), "Used memory: 12.50 MB");
    EXPECT_EQ(lang::text(Text::SystemPlatform, {"Linux"}), "System: Linux");
    EXPECT_EQ(lang::text(Text::MemoryFree, {"3.00"}), "Mémoire libre : 3.00 Mo");

    load("[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n"); // the next file's texts replace the last one's
    // MemoryUsed was given by the previous file and not by this one, so it must fall back to
    // French and not linger.
    EXPECT_EQ(lang::text(Text::MemoryUsed, {"12.50"}), "Mémoire utilisée : 12.50 Mo");
    EXPECT_EQ(lang::text(Text::MemoryFree, {"3.00"}), "Free memory: 3.00 MB");

    lang::resetTexts();
    EXPECT_EQ(lang::text(Text::MemoryFree, {"3.00"}), "Mémoire libre : 3.00 Mo");
}

// The result compares the texts before and after the load, not the files, so each line depends on
// the ones above it and their order matters.
TEST_F(RunTimeTexts, LoadingTellsWhetherATextInForceChanged)
{
    const auto document = [](const std::string& bytes) { return lang::ProfileDocument::parse(bytes); };
    EXPECT_FALSE(lang::loadTexts(document("[frmTest]\r\nA.Caption=a\r\n")));           // French, as before
    EXPECT_FALSE(lang::loadTexts(document("[Texts]\r\nMonitorFailed=:(\r\n")));          // says what French says
    EXPECT_TRUE(lang::loadTexts(document("[Texts]\r\nMonitorFailed=x_x\r\n")));
    EXPECT_FALSE(lang::loadTexts(document("[Texts]\r\nMonitorFailed=x_x\r\n")));         // the same file again
    EXPECT_TRUE(lang::loadTexts(document("")));                                             // back to French
}

TEST_F(RunTimeTexts, ValuesFollowTheReadingRulesOfTheWindowsTexts)
{
    // Far longer than the limits passed to readProfileString in these tests, to show that loading
    // texts applies no such limit.
    const std::string longValue(10000, 'w');
    load("[Texts]\r\n"
         "MonitorFailed=\r\n"
         "MonitorCpuFrame=   spaced out   \r\n"
         "MonitorMemoryFrame=\"  kept  \"\r\n"
         "MonitorName='quoted'\r\n"
         "MonitorValue=" + longValue + "\r\n"
         "MemoryTotal=<b>%1</b> &amp;\r\n");
    // An empty value is not a missing key: it gives an empty text and not the French one.
    EXPECT_EQ(lang::text(Text::MonitorFailed), "");                  // an empty value empties the text
    EXPECT_EQ(lang::text(Text::MonitorCpuFrame), "spaced out");      // blanks around it dropped
    EXPECT_EQ(lang::text(Text::MonitorMemoryFrame), "  kept  ");     // unless quoted
    EXPECT_EQ(lang::text(Text::MonitorName), "quoted");
    EXPECT_EQ(lang::text(Text::MonitorValue), longValue);            // never cut short
    EXPECT_EQ(lang::text(Text::MemoryTotal, {"<i>"}), "<b><i></b> &amp;"); // markup is only text
}

// The three bytes at the start mark the file as UTF-8; its two three-byte characters must come
// back unchanged, with the figure filled in after them.
TEST_F(RunTimeTexts, AUtf8FileGivesItsTextsInFull)
{
    load("\xEF\xBB\xBF[Texts]\r\nMemoryFree=\xE7\xA9\xBA\xE3\x81\x8D: %1 MB\r\n");
    EXPECT_EQ(lang::text(Text::MemoryFree, {"1"}), "\xE7\xA9\xBA\xE3\x81\x8D: 1 MB");
}

// Reading drops outer blanks and one pair of matching quotes, so such values get an extra pair to
// lose: "a" in quotes is written with two quotes on each side and comes back with one. A lone
// quote at one end is not a pair and needs nothing.
TEST(ValueReadingBackAs, QuotesExactlyTheValuesARawWriteWouldNotGiveBack)
{
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},           {" Min", "\" Min\""},     {"Min ", "\"Min \""},
        {"\tx", "\"\tx\""},           {"'a'", "\"'a'\""},       {"\"a\"", "\"\"a\"\""},
        {"\"a", "\"a"},               {"a'", "a'"},             {"", ""},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(lang::valueReadingBackAs(text), written) << text;
        const auto document = lang::ProfileDocument::parse(std::string("[s]\r\nk=") + written + "\r\n");
        // The round trip proves that the expected spelling in the table is itself right, not
        // merely what the function returns.
        EXPECT_EQ(lang::readProfileString(document, "s", "k", "", 100), text) << text;
    }
}

// One pass means that inserted text is not scanned again; otherwise an argument holding %1 would
// be expanded in its turn.
TEST_P(FormatText, FillsInTheFiguresInOnePass)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(lang::formatText(c.pattern, c.args), c.expected);
}

// A percent sign counts only when an argument number from 1 follows it. In "%%1" the first sign is
// followed by another sign and stays, then %1 takes "a", giving "%a". In "%0%1" the %0 stays and
// the result is "%0a". A number beyond the arguments also stays: with one argument, "%1 and %3"
// becomes "a and %3".
INSTANTIATE_TEST_SUITE_P(Cases, FormatText, testing::Values(
    FormatCase{"each placeholder takes its argument", "%2 then %1", {"a", "b"}, "b then a"},
    FormatCase{"a placeholder may come twice", "%1/%1", {"x"}, "x/x"},
    FormatCase{"an argument is never read as a pattern", "%1", {"%2 %1"}, "%2 %1"},
    FormatCase{"a placeholder without an argument stays", "%1 and %3", {"a"}, "a and %3"},
    FormatCase{"a lone percent sign stays", "10 % of %1", {"it"}, "10 % of it"},
    FormatCase{"percent at the end stays", "%1 %", {"45"}, "45 %"},
    FormatCase{"percent zero is not a placeholder", "%0%1", {"a"}, "%0a"},
    FormatCase{"a doubled percent keeps the first", "%%1", {"a"}, "%a"},
    FormatCase{"no arguments leave the pattern", "Mem %1", {}, "Mem %1"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return caseName(info.param.rule); });
