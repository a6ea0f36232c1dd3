// The captions the help names are the windows' own, in each language (help/captions/).

#include "HelpCaptions.h"

#include "forms/Forms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the folder itself, not at its subfolders; the order of the pages is not fixed.
std::vector<fs::path> pages(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".html")
            found.push_back(entry.path());
    return found;
}

// Parsed once, on first use, and kept until the program ends. fileCaptions holds a reference to
// its document, so a temporary would not do here.
const lang::ProfileDocument& english()
{
    static const lang::ProfileDocument document =
        lang::ProfileDocument::parse(readFile(fs::path(PELMAR_SOURCE_DIR) / "Lang" / "English.lng"));
    return document;
}

} // namespace

TEST(HelpCaptions, EachKindOfNameIsFilledInInBothLanguages)
{
    // One case for each path through a lookup: a plain control, an indexed one, a tool tip, and
    // composed texts with one and two figures.
    const struct {
        const char* name;
        const char* french;
        const char* english;
    } cases[] = {
        {"frmEssaiMemCpu.xpcmdbutton1", "Appliquer", "Apply"},
        {"advance.PelmarCB1(2)", "Optimisez la cache L2", "Optimise the L2 cache"},
        {"frmEssaiMemCpu.Label15.ToolTipText", "Visiter notre site Officiel", "Visit our official website"},
        {"Texts.OptimisationFreed|1200", "Libérés : 1200 Mo", "Freed: 1200 MB"},
        {"Texts.ReclaimFreed|a|N", "a : N Mo libérés", "a: N MB freed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The tags around the name show that the text before and after it is kept.
        const std::string page = std::string("<b>{{") + c.name + "}}</b>";
        EXPECT_EQ(helpcaptions::fillIn(page, helpcaptions::frenchCaptions()).page, std::string("<b>") + c.french + "</b>");
        EXPECT_EQ(helpcaptions::fillIn(page, helpcaptions::fileCaptions(english())).page, std::string("<b>") + c.english + "</b>");
    }
    // Three ways to have no caption: a control that does not exist, a text key that does not
    // exist, and figures given to a control. They are reported in page order.
    const auto unknown = helpcaptions::fillIn("{{frmEssaiMemCpu.Nothing}} {{Texts.Nothing}} {{frmEssaiMemCpu.Check1|3}}",
                                              helpcaptions::frenchCaptions());
    EXPECT_EQ(unknown.unknown, (std::vector<std::string>{"frmEssaiMemCpu.Nothing", "Texts.Nothing", "frmEssaiMemCpu.Check1|3"}));
    // The outer blanks go, "&&" becomes one escaped "&", the angle brackets are escaped, and the
    // single "&" before "Ok" disappears.
    EXPECT_EQ(helpcaptions::asHelpText(" R&&D <&Ok> "), "R&amp;D &lt;Ok&gt;");
}

TEST(HelpCaptions, EveryCaptionTheEnglishHelpNamesIsInEnglishLng)
{
    const auto found = pages(fs::path(PELMAR_HELP_SOURCE_DIR) / "en");
    // Without pages the loop below would pass having checked nothing.
    ASSERT_FALSE(found.empty());
    for (const fs::path& page : found)
        EXPECT_EQ(helpcaptions::fillIn(readFile(page), helpcaptions::fileCaptions(english())).unknown,
                  std::vector<std::string>{})
            << page;
}

TEST(HelpCaptions, EveryCaptionTheFrenchHelpNamesIsAWindowsOwn)
{
    for (const fs::path& page : pages(fs::path(PELMAR_HELP_SOURCE_DIR) / "fr"))
        EXPECT_EQ(helpcaptions::fillIn(readFile(page), helpcaptions::frenchCaptions()).unknown,
                  std::vector<std::string>{})
            << page;
}

// What the English window shows in English is never named in French in the English help.
TEST(HelpCaptions, TheBuiltEnglishHelpNamesNoFrenchCaption)
{
    std::vector<std::pair<std::string, std::string>> french; // French caption, its English one
    for (const forms::Form* form : forms::allForms())
        for (const forms::Control& control : form->controls) {
            if (!control.caption)
                continue;
            // Builds the form that split takes apart, such as "advance.PelmarCB1(2)"; a negative
            // index means the control has none.
            std::string name = std::string(form->name) + "." + control.name;
            if (control.index >= 0)
                name += "(" + std::to_string(control.index) + ")";
            const auto inEnglish = helpcaptions::fileCaptions(english())(name);
            // Escaped as in the built pages, because the text searched below loses its tags but
            // keeps its entities.
            const std::string fr = helpcaptions::asHelpText(control.caption);
            // Short captions ("RAM", "OK") are words of both languages.
            if (inEnglish && fr.size() >= 5 && helpcaptions::asHelpText(*inEnglish) != fr)
                french.emplace_back(fr, helpcaptions::asHelpText(*inEnglish));
        }
    ASSERT_FALSE(french.empty());
    // The language files' examples quote the files as they are.
    const std::regex examples("<pre>[\\s\\S]*?</pre>|<code>[\\s\\S]*?</code>");
    // Tags are removed after the examples, whose pattern needs the pre and code tags to find them.
    // Each becomes a blank, so that words on either side of a tag do not join.
    const std::regex tags("<[^>]*>");
    for (const fs::path& page : pages(fs::path(PELMAR_HELP_OUTPUT_DIR) / "en")) {
        const std::string text = std::regex_replace(std::regex_replace(readFile(page), examples, " "), tags, " ");
        for (const auto& [fr, en] : french) {
            for (std::size_t at = text.find(fr); at != std::string::npos; at = text.find(fr, at + 1)) {
                // A byte with the high bit set is part of a UTF-8 sequence and counts as a letter,
                // so an accented letter does not end a word.
                const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); };
                // Only a whole word or phrase counts: a caption found inside a longer word is
                // passed over, and the search resumes one byte further on.
                const bool whole = (at == 0 || !letter(text[at - 1])) &&
                                   (at + fr.size() == text.size() || !letter(text[at + fr.size()]));
                EXPECT_FALSE(whole) << page.filename() << " names \"" << fr << "\", shown as \"" << en << "\"";
            }
        }
    }
}
