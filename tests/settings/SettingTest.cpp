/*
 * Checks typed settings that the desktop's store keeps as plain text. A key carries its type,
 * group and name, so one pair of calls serves texts, numbers and yes/no values: write turns the
 * value into text, and read turns it back or returns the caller's fallback. The fixture uses the
 * store's map directly, under title/group/name, to see the raw text or to plant a bad one.
 */
#include "settings/Setting.h"

#include "platform/fake/FakeDesktop.h"
#include "settings/Application.h"
#include "settings/Language.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace settings {
namespace {

constexpr Key<std::string> kText{"TEST", "Text"};
constexpr Key<int> kNumber{"TEST", "Number"};
constexpr Key<bool> kYesNo{"TEST", "YesNo"};

class Setting : public testing::Test {
protected:
    std::optional<std::string> stored(const char* group, const char* name) const
    {
        const auto it = desktop.settings.find(std::string(kApplicationTitle) + '/' + group + '/' + name);
        // Nothing for an absent key, which stays distinct from a stored empty text.
        return it == desktop.settings.end() ? std::nullopt : std::optional(it->second);
    }
    void store(const char* group, const char* name, const std::string& text)
    {
        desktop.settings[std::string(kApplicationTitle) + '/' + group + '/' + name] = text;
    }

    platform::FakeDesktop desktop;
};

TEST_F(Setting, EachTypeIsKeptAsItsTextAndReadsBackAsWritten)
{
    // The outer blanks and accents must survive, since texts are not trimmed the way numbers are.
    write(desktop, kText, std::string(" /home/zoé/Lang/Español.lng "));
    write(desktop, kNumber, -7);
    write(desktop, kYesNo, true);
    EXPECT_EQ(stored("TEST", "Text"), " /home/zoé/Lang/Español.lng ");
    EXPECT_EQ(stored("TEST", "Number"), "-7");
    EXPECT_EQ(stored("TEST", "YesNo"), "1");
    EXPECT_EQ(read(desktop, kText, "fallback"), " /home/zoé/Lang/Español.lng ");
    EXPECT_EQ(read(desktop, kNumber, 0), -7);
    EXPECT_TRUE(read(desktop, kYesNo, false));

    // The second round overwrites the same keys. Each fallback below differs from the value
    // written, so a fallback cannot pass for a successful read.
    write(desktop, kText, std::string());
    write(desktop, kNumber, INT_MAX);
    write(desktop, kYesNo, false);
    EXPECT_EQ(read(desktop, kText, "fallback"), ""); // an empty text is a text
    EXPECT_EQ(read(desktop, kNumber, 0), INT_MAX);
    EXPECT_EQ(stored("TEST", "YesNo"), "0");
    EXPECT_FALSE(read(desktop, kYesNo, true));
}

TEST_F(Setting, ANeverWrittenKeyGivesTheFallbackAndIsNotSaved)
{
    EXPECT_EQ(read(desktop, kText, "fallback"), "fallback");
    EXPECT_EQ(read(desktop, kNumber, 45), 45);
    EXPECT_TRUE(read(desktop, kYesNo, true));
    // Still unsaved after the reads above: reading does not store the fallback. Zero, written
    // next, counts as saved.
    EXPECT_FALSE(isSaved(desktop, kNumber));
    write(desktop, kNumber, 0);
    EXPECT_TRUE(isSaved(desktop, kNumber));
}

TEST_F(Setting, ATextThatIsNotOfTheKeysTypeGivesTheFallback)
{
    // 99 marks the fallback. Outer blanks and a minus are accepted, a plus is not, and 99999999999
    // falls back because it does not fit an int.
    const struct {
        const char* text;
        int number;
    } numbers[] = {{" 12 ", 12}, {"\t-3", -3}, {"045", 45}, {"12a", 99}, {"1 2", 99}, {"+3", 99},
                   {"4.5", 99},  {"", 99},     {"   ", 99}, {"99999999999", 99}};
    for (const auto& c : numbers) {
        store("TEST", "Number", c.text);
        EXPECT_EQ(read(desktop, kNumber, 99), c.number) << '"' << c.text << '"';
    }
    // Reading each text with both fallbacks shows that the answer comes from the fallback and not
    // from the text. Unlike a number, " 1" is refused for its blank.
    for (const char* text : {"true", "yes", "2", " 1", ""}) {
        store("TEST", "YesNo", text);
        EXPECT_TRUE(read(desktop, kYesNo, true)) << '"' << text << '"';
        EXPECT_FALSE(read(desktop, kYesNo, false)) << '"' << text << '"';
    }
}

TEST_F(Setting, TheLanguageChoiceIsTheKeyLngOfTheGroupFilesOfPelmarFree)
{
    write(desktop, kLanguageFile, std::string("/opt/pelmar/Lang/English.lng"));
    // Comparing the whole map checks the exact path and that nothing else was written.
    EXPECT_EQ(desktop.settings, (std::map<std::string, std::string>{{"Pelmar Free/FILES/LNG", "/opt/pelmar/Lang/English.lng"}}));
}

} // namespace
} // namespace settings
