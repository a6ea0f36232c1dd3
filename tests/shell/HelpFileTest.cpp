/*
 * Checks which help file is chosen for a language, given two answers: whether the compiled file
 * can be opened and whether the HTML pages exist. Both answers come from lambdas that also note
 * the path they were asked about, so the test sees which question went to which file.
 */
#include "shell/HelpFile.h"

#include <gtest/gtest.h>

TEST(HelpFile, CompiledHelpUnlessNothingOpensItAndThePagesStandBesideIt)
{
    const struct {
        HelpLanguage language;
        bool compiledOpens, pagesExist;
        const char* opened;
    } cases[] = {
        {HelpLanguage::French, true, true, "/app/Help/Hlp.chm"},
        {HelpLanguage::English, true, true, "/app/Help/EnHlp.chm"},
        {HelpLanguage::French, false, true, "/app/Help/fr/index.html"},
        {HelpLanguage::English, false, true, "/app/Help/en/index.html"},
        // No pages either: the compiled file is asked for all the same, and fails silently.
        {HelpLanguage::French, false, false, "/app/Help/Hlp.chm"},
        {HelpLanguage::English, true, false, "/app/Help/EnHlp.chm"},
    };
    for (const auto& c : cases) {
        std::string askedToOpen, askedExists;
        const std::string opened = helpFile(
            "/app", c.language,
            [&](const std::string& path) {
                askedToOpen = path;
                return c.compiledOpens;
            },
            [&](const std::string& path) {
                askedExists = path;
                return c.pagesExist;
            });
        EXPECT_EQ(opened, c.opened) << c.compiledOpens << c.pagesExist;
        EXPECT_EQ(askedToOpen.substr(askedToOpen.size() - 4), ".chm"); // only the compiled file is tried
        // Stays empty when the pages were never asked about; taking 5 from a size of 0 would wrap
        // round and make substr throw.
        if (!askedExists.empty()) {
            EXPECT_EQ(askedExists.substr(askedExists.size() - 5), ".html");
        }
    }
}
