/*
 * Checks the built help of each language, and the project files it is compiled from, against one
 * another. The HelpPages fixture parses the shipped pages of one language into reports, and its
 * tests compare links, anchors, resources, contents, keywords and the compiled file with them. The
 * suite runs once per entry of kLanguages. Two further tests compare the languages with each
 * other, so that both keep the same pages and anchors.
 */
#include "ChmDirectory.h"
#include "HelpProject.h"
#include "HtmlCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace helpcheck;

namespace {

struct Language {
    const char* folder;  // Help/<folder>/ and help/<folder>/
    const char* project; // <project>.hhp, .hhc, .hhk, .chm
    const char* lang;    // lang attribute of every page
};
// The tests that compare languages use entries 0 and 1 directly, so the French and English entries
// must stay in these places.
const Language kLanguages[] = {{"fr", "Hlp", "fr"}, {"en", "EnHlp", "en"}};

// GoogleTest finds this by argument-dependent lookup and prints the folder name for a parameter
// instead of its raw bytes.
void PrintTo(const Language& language, std::ostream* out)
{
    *out << language.folder;
}

// A missing file reads as an empty string, so the checks on the content have to catch it.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built pages, as opposed to source(), which holds the pages before the build and the project
// files.
fs::path shipped(const Language& language)
{
    return fs::path(PELMAR_HELP_OUTPUT_DIR) / language.folder;
}

fs::path source(const Language& language)
{
    return fs::path(PELMAR_HELP_SOURCE_DIR) / language.folder;
}

// Bare file names of the folder itself, without its subfolders; being sets, two results compare
// without regard to directory order.
std::set<std::string> htmlFiles(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".html")
            names.insert(entry.path().filename().string());
    return names;
}

// A link or sitemap target split into its page and its anchor.
std::pair<std::string, std::string> splitTarget(const std::string& target, const std::string& currentPage)
{
    // On page "a.html", "b.html#x" gives "b.html" and "x", while "#x" gives "a.html" and "x".
    // Without a hash the anchor is empty.
    const std::size_t hash = target.find('#');
    std::string page = target.substr(0, hash);
    return {page.empty() ? currentPage : page, hash == std::string::npos ? std::string() : target.substr(hash + 1)};
}

class HelpPages : public ::testing::TestWithParam<Language> {
protected:
    // Runs before each test, so each one parses the pages afresh. The check for index.html comes
    // last because several tests fetch it with at(), which throws when the key is absent.
    void SetUp() override
    {
        ASSERT_TRUE(fs::is_directory(shipped(GetParam()))) << shipped(GetParam());
        for (const std::string& name : htmlFiles(shipped(GetParam())))
            m_pages.emplace(name, checkHtml(readFile(shipped(GetParam()) / name)));
        ASSERT_TRUE(m_pages.count("index.html"));
    }

    // Empty when the target names an existing page (and, with an anchor, an id in it).
    std::string missing(const std::string& target, const std::string& from) const
    {
        // The result is a message rather than a bool, so that a comparison with "" prints the
        // broken link when it fails.
        const auto [page, anchor] = splitTarget(target, from);
        const auto it = m_pages.find(page);
        if (it == m_pages.end())
            return from + " -> " + target + ": no such page";
        if (!anchor.empty() && !it->second.ids.count(anchor))
            return from + " -> " + target + ": no such anchor";
        return {};
    }

    // Keyed by bare file name, the form in which links name a page.
    std::map<std::string, HtmlReport> m_pages;
};

TEST_P(HelpPages, EveryPageIsWellFormedUtf8WithItsCharsetAndLanguage)
{
    for (const auto& [name, report] : m_pages) {
        EXPECT_TRUE(report.problems.empty()) << name << ": " << ::testing::PrintToString(report.problems);
        EXPECT_EQ(report.language, GetParam().lang) << name;
    }
}

TEST_P(HelpPages, EveryPageLinkedFromTheIndexExists)
{
    const HtmlReport& index = m_pages.at("index.html");
    // An index without links would otherwise pass with nothing checked.
    ASSERT_FALSE(index.links.empty());
    for (const std::string& link : index.links)
        EXPECT_EQ(missing(link, "index.html"), "");
}

TEST_P(HelpPages, EveryPageIsListedInTheTableOfContents)
{
    // The links of index.html serve as the table of contents. Anchors are dropped, so a page
    // linked only at one of its sections counts as listed. index.html has to be listed as well,
    // which a link to one of its own anchors satisfies.
    std::set<std::string> listed;
    for (const std::string& link : m_pages.at("index.html").links)
        listed.insert(splitTarget(link, "index.html").first);
    for (const auto& entry : m_pages)
        EXPECT_TRUE(listed.count(entry.first)) << entry.first << " is not in the table of contents";
}

TEST_P(HelpPages, EveryLinkBetweenPagesReachesAPageAndAnchor)
{
    // Each link is resolved against the page that holds it, so a bare "#x" must be an id of that
    // same page.
    for (const auto& [name, report] : m_pages)
        for (const std::string& link : report.links)
            EXPECT_EQ(missing(link, name), "");
}

TEST_P(HelpPages, EveryResourceShipsBesideThePages)
{
    for (const auto& [name, report] : m_pages)
        for (const std::string& resource : report.resources)
            EXPECT_TRUE(fs::is_regular_file(shipped(GetParam()) / resource)) << name << " needs " << resource;
}

TEST_P(HelpPages, ProjectCompilesEveryPageAndTheStylesheet)
{
    const std::vector<std::string> files = projectFiles(readFile(source(GetParam()) / (std::string(GetParam().project) + ".hhp")));
    // The expected list comes from the source folder, where the project file lies, so a page added
    // there without being listed fails.
    std::set<std::string> expected = htmlFiles(source(GetParam()));
    expected.insert("style.css");
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), expected);
    // The set drops repeats, so a smaller set than the list means a file was listed twice.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size()) << "a file is listed twice";
}

TEST_P(HelpPages, ContentsNameEveryPageByItsTitle)
{
    const auto entries = sitemapEntries(readFile(source(GetParam()) / (std::string(GetParam().project) + ".hhc")));
    std::set<std::string> covered;
    for (const SitemapEntry& entry : entries) {
        ASSERT_FALSE(entry.local.empty()) << entry.name;
        // These two checks must end the test on failure, since at() below throws for an unknown
        // page. That lookup uses the whole target, so a contents entry has to name a page without
        // an anchor.
        ASSERT_EQ(missing(entry.local, "index.html"), "") << entry.name;
        EXPECT_EQ(entry.name, m_pages.at(entry.local).title) << entry.local;
        covered.insert(entry.local);
    }
    for (const auto& page : m_pages)
        EXPECT_TRUE(covered.count(page.first)) << page.first << " is not in the contents";
}

TEST_P(HelpPages, IndexKeywordsOpenExistingPagesAndAnchors)
{
    const auto entries = sitemapEntries(readFile(source(GetParam()) / (std::string(GetParam().project) + ".hhk")));
    ASSERT_FALSE(entries.empty());
    for (const SitemapEntry& entry : entries) {
        EXPECT_FALSE(entry.name.empty()) << entry.local;
        ASSERT_FALSE(entry.local.empty()) << entry.name;
        // Unlike a contents entry, a keyword may point at an anchor.
        EXPECT_EQ(missing(entry.local, "index.html"), "") << entry.name;
    }
}

TEST_P(HelpPages, CompiledFileHoldsEveryPageAndTheStylesheet)
{
    if (!PELMAR_HELP_HAS_CHM)
        GTEST_SKIP() << "built without chmcmd: HTML only";
    const fs::path chm = fs::path(PELMAR_HELP_OUTPUT_DIR) / (std::string(GetParam().project) + ".chm");
    const auto names = chmDirectory(readFile(chm));
    // Ends the test when the directory could not be read, before the optional is dereferenced.
    ASSERT_TRUE(names) << chm << " is not a readable CHM file";
    const std::set<std::string> inside(names->begin(), names->end());
    // Names inside the compiled file start with a slash. Only missing names fail; entries beyond
    // the expected ones are allowed.
    std::set<std::string> expected{"/style.css"};
    for (const auto& page : m_pages)
        expected.insert("/" + page.first);
    for (const std::string& name : expected)
        EXPECT_TRUE(inside.count(name)) << name << " is missing from " << chm;
}

// What the compiler prints (its banner, its notes) is in a log of the build, not in what a
// build shows the user.
TEST_P(HelpPages, TheCompilersOutputGoesToALogInTheBuildFolder)
{
    if (!PELMAR_HELP_HAS_CHM)
        GTEST_SKIP() << "built without chmcmd: HTML only";
    const fs::path log = fs::path(PELMAR_HELP_LOG_DIR) / (std::string(GetParam().project) + ".log");
    // A missing log reads as empty, so the text is not found and the test fails.
    EXPECT_NE(readFile(log).find("Writing CHM " + std::string(GetParam().project) + ".chm"), std::string::npos) << log;
}

// The folder name becomes the end of each test's name, which GoogleTest requires to be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Help, HelpPages, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.folder); });

TEST(HelpLanguages, BothLanguagesHaveTheSamePages)
{
    // Both the built and the source folders are compared, so a difference shows whether it came in
    // before or during the build.
    EXPECT_EQ(htmlFiles(shipped(kLanguages[0])), htmlFiles(shipped(kLanguages[1])));
    EXPECT_EQ(htmlFiles(source(kLanguages[0])), htmlFiles(source(kLanguages[1])));
}

TEST(HelpLanguages, BothLanguagesHaveTheSameAnchorsOnEachPage)
{
    // Walks the French pages only; that the English folder holds the same ones is left to the test
    // above.
    for (const std::string& page : htmlFiles(shipped(kLanguages[0]))) {
        const HtmlReport french = checkHtml(readFile(shipped(kLanguages[0]) / page));
        const HtmlReport english = checkHtml(readFile(shipped(kLanguages[1]) / page));
        EXPECT_EQ(french.ids, english.ids) << page;
    }
}

} // namespace
