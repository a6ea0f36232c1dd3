/*
 * Tests the help checkers on small texts written in the tests themselves, so no help files are
 * needed. A sound page must give no problem, and each page of a table of faulty ones at least one.
 * The other tests give the sitemap reader cp1252 bytes, the project reader CRLF lines, and the CHM
 * reader bytes it has to refuse. page wraps a body in a head that passes the checks, which leaves
 * the body as the source of a problem.
 */
#include "ChmDirectory.h"
#include "HelpProject.h"
#include "HtmlCheck.h"

#include <gtest/gtest.h>

#include <string>

using namespace helpcheck;

namespace {

// Holds what checkHtml demands of a head: doctype, lang, charset, a title and exactly one
// stylesheet. With one of them gone, the sound page fails and the faults built with page pass for
// the wrong reason.
const std::string kHead = "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Été</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n";

std::string page(const std::string& body)
{
    return kHead + "<body>\n" + body + "\n</body>\n</html>\n";
}

TEST(HelpHtmlCheck, ASoundPageHasNoProblemAndReportsWhatItHolds)
{
    const HtmlReport report = checkHtml(page("<h2 id=\"a\">A &amp; B</h2>\n<p>Voir <a href=\"other.html#b\">ici</a>&nbsp;: &#233;<br></p>"));
    EXPECT_TRUE(report.problems.empty()) << ::testing::PrintToString(report.problems);
    EXPECT_EQ(report.language, "fr");
    EXPECT_EQ(report.title, "Été");
    EXPECT_EQ(report.links, std::vector<std::string>{"other.html#b"});
    EXPECT_EQ(report.resources, std::vector<std::string>{"style.css"});
    EXPECT_EQ(report.ids, std::set<std::string>{"a"});
}

// text is a whole page, not only a body, because the last five cases need a faulty head.
struct Fault {
    const char* what;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.what;
}

class HelpHtmlFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(HelpHtmlFaults, IsReported)
{
    // Asks for some problem, not for a given message: the unclosed p, for one, is reported when
    // the closing body tag meets it.
    EXPECT_FALSE(checkHtml(GetParam().text).problems.empty()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    HelpHtmlCheck, HelpHtmlFaults,
    ::testing::Values(
        Fault{"element never closed", page("<p>open")},
        Fault{"misnested elements", page("<p><b>x</p></b>")},
        Fault{"stray closing tag", page("</div>")},
        Fault{"closing a void element", page("<br></br>")},
        Fault{"unquoted attribute", page("<a href=x.html>x</a>")},
        Fault{"bare ampersand", page("<p>A & B</p>")},
        Fault{"unknown entity", page("<p>&eacute;</p>")},
        Fault{"invalid UTF-8", page("<p>\xC3(</p>")},
        Fault{"overlong UTF-8", page("<p>\xC0\xAF</p>")},
        Fault{"a script", page("<script>x</script>")},
        Fault{"an event handler", page("<p onclick=\"x\">x</p>")},
        Fault{"duplicate id", page("<p id=\"a\">x</p><p id=\"a\">y</p>")},
        Fault{"an image from elsewhere", page("<img src=\"https://example.org/a.png\" alt=\"\">")},
        Fault{"a link out of the help", page("<a href=\"http://example.org/\">x</a>")},
        Fault{"cut-off tag", page("<p") },
        Fault{"no charset", "<!DOCTYPE html><html lang=\"fr\"><head><title>t</title><link rel=\"stylesheet\" href=\"style.css\"></head><body></body></html>"},
        Fault{"no doctype", "<html lang=\"fr\"><head><meta charset=\"utf-8\"><title>t</title><link rel=\"stylesheet\" href=\"style.css\"></head><body></body></html>"},
        Fault{"no language", "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title><link rel=\"stylesheet\" href=\"style.css\"></head><body></body></html>"},
        Fault{"empty title", "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title></title><link rel=\"stylesheet\" href=\"style.css\"></head><body></body></html>"},
        Fault{"no stylesheet", "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>t</title></head><body></body></html>"}));

TEST(HelpSitemap, EntriesComeWithTheirNamesDecodedFromCp1252)
{
    // The first object has another type and is skipped, which leaves two entries. The second of
    // these varies the case of tags, attribute names and keys; byte 93 becomes U+201C and 80
    // becomes U+20AC.
    const std::string hhc = "<UL><LI><OBJECT type=\"text/site properties\"><param name=\"Window Styles\" value=\"1\"></OBJECT>"
                            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"Le panneau \xAB A propos : \xBB\">"
                            "<param name=\"Local\" value=\"about.html\"></OBJECT>"
                            "<LI><object TYPE=\"text/sitemap\"><PARAM NAME=\"name\" VALUE=\"\x93Quote\x94 \x80\">"
                            "<param name=\"local\" value=\"a.html#b\"></object></UL>";
    const auto entries = sitemapEntries(hhc);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Le panneau « A propos : »");
    EXPECT_EQ(entries[0].local, "about.html");
    EXPECT_EQ(entries[1].name, "“Quote” €");
    EXPECT_EQ(entries[1].local, "a.html#b");
}

TEST(HelpSitemap, ProjectFilesAreTheLinesOfItsFilesSection)
{
    // The line A=b.html belongs to the next section and must not be taken as a file.
    const std::string hhp = "[OPTIONS]\r\nTitle=x\r\n\r\n[FILES]\r\nindex.html\r\n; a note\r\n style.css \r\n[ALIAS]\r\nA=b.html\r\n";
    EXPECT_EQ(projectFiles(hhp), (std::vector<std::string>{"index.html", "style.css"}));
}

TEST(HelpChmDirectory, BytesThatAreNoCompiledHelpAreRefused)
{
    // 0x60 bytes are enough to hold the offset field at 0x48, so this case fails later, at the
    // ITSP tag. The bare ITSF stops at the field itself.
    std::string header(0x60, '\0');
    header.replace(0, 4, "ITSF");
    header[0x48] = char(0x60); // the directory would start at the end of the file
    for (const std::string& bytes : {std::string(), std::string("ITSF"), std::string("<html></html>"), header})
        EXPECT_FALSE(chmDirectory(bytes)) << ::testing::PrintToString(bytes);
}

} // namespace
