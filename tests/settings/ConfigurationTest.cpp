/*
 * Pins how the configuration is parsed, saved and read back. The minutes tests cover the strict
 * parse of a finished text, the looser check made while typing, and the text shown for a number.
 * The fixture's tests send a Configuration through writeConfiguration into the settings map of a
 * FakeDesktop, look at the raw strings there, and compare what readConfiguration returns with the
 * whole struct. The last test covers the rule that decides whether runs are timed.
 */
#include "settings/Configuration.h"

#include "platform/fake/FakeDesktop.h"
#include "settings/Application.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace settings {
namespace {

// Leading zeros stay decimal: "045" is 45, not the octal 37. A sign is refused even before a valid
// number, and the twenty nines, too large for 64 bits, must give nothing rather than a wrapped
// value.
TEST(Minutes, Text3TakesAWholeNumberFromOneTo1440WithBlanksAround)
{
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {
        {" 45", 45},     {"1", 1},         {"1440", 1440},  {"\t30 ", 30},     {"045", 45},
        {"0", {}},       {"1441", {}},     {"abc", {}},     {"", {}},          {"4 5", {}},
        {"   ", {}},     {"-3", {}},       {"+3", {}},      {"4.5", {}},       {"4,5", {}},
        {"1e3", {}},     {"99999999999999999999", {}},      {"\xd9\xa4", {}}, // an Arabic-Indic four
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(parseMinutes(c.text), c.minutes);
    }
}

// Intermediate marks text that parseMinutes would refuse but that more typing can complete: "0"
// can still become "045". "1441" is Invalid at once, since a further digit only makes it larger.
// Leading zeros do not count towards the limit, so "0045" is Acceptable.
TEST(Minutes, TypingInText3KeepsDigitsUpToTheLargestValue)
{
    using enum MinutesInput;
    const struct {
        const char* text;
        MinutesInput input;
    } cases[] = {
        {" 45", Acceptable}, {"1440", Acceptable}, {"\t30 ", Acceptable}, {"0045", Acceptable},
        {"", Intermediate},  {" ", Intermediate},  {"0", Intermediate},    {"000", Intermediate},
        {"1441", Invalid},   {"9999", Invalid},    {"99999", Invalid},     {"a", Invalid},
        {"45a", Invalid},    {"4 5", Invalid},     {"-3", Invalid},        {"4.5", Invalid},
        {"\xd9\xa4", Invalid}, {"99999999999999999999", Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(checkMinutesInput(c.text), c.input);
    }
}

TEST(Minutes, Text3ShowsThemBehindABlankAsDesigned)
{
    EXPECT_EQ(minutesText(45), " 45");
    // The leading blank must survive the way back: the text shown for 1440 has to parse to 1440
    // again.
    EXPECT_EQ(parseMinutes(minutesText(1440)), 1440);
}

class SavedConfiguration : public testing::Test {
protected:
    platform::FakeDesktop desktop;

    // Looks the value up under title/group/key as the store holds it, without readConfiguration. A
    // key that was never written gives "(missing)", so it cannot pass for an empty value.
    std::string saved(const char* key) const
    {
        const auto it = desktop.settings.find(std::string(kApplicationTitle) + '/' + kGroup + '/' + key);
        return it == desktop.settings.end() ? "(missing)" : it->second;
    }
    void save(const char* key, const std::string& value)
    {
        desktop.settings[std::string(kApplicationTitle) + '/' + kGroup + '/' + key] = value;
    }
};

TEST_F(SavedConfiguration, NothingAppliedYetReadsAsNothing)
{
    // An empty result, not the design values, lets a caller tell a first start from saved
    // defaults.
    EXPECT_EQ(readConfiguration(desktop), std::nullopt);
}

TEST_F(SavedConfiguration, EachControlHasItsKeyAndReadsBackAsApplied)
{
    // Each row changes one field of a default Configuration. The lambdas capture nothing, which is
    // what lets them convert to the plain function pointer.
    const struct {
        const char* control;
        const char* key;
        void (*choose)(Configuration&);
        const char* value;
    } rows[] = {
        {"Option1", key::kMethod.name, [](Configuration& c) { c.method = Method::Automatic; }, "Automatic"},
        {"Option2", key::kMethod.name, [](Configuration& c) { c.method = Method::Manual; }, "Manual"},
        {"Check4", key::kAlwaysOnTop.name, [](Configuration& c) { c.alwaysOnTop = true; }, "1"},
        {"Check5", key::kLaunchAtLogin.name, [](Configuration& c) { c.launchAtLogin = true; }, "1"},
        {"Check6", key::kStartHidden.name, [](Configuration& c) { c.startHidden = true; }, "1"},
        {"Check3", key::kCleanDocuments.name, [](Configuration& c) { c.cleanDocuments = true; }, "1"},
        {"Check2", key::kCleanClipboard.name, [](Configuration& c) { c.cleanClipboard = true; }, "1"},
        {"Check1", key::kOptimiseEvery.name, [](Configuration& c) { c.optimiseEvery = true; }, "1"},
        {"Text3", key::kMinutes.name, [](Configuration& c) { c.minutes = 1440; }, "1440"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        desktop.settings.clear();
        Configuration chosen;
        row.choose(chosen);
        writeConfiguration(desktop, chosen);
        EXPECT_EQ(saved(row.key), row.value);
        // Comparing the whole struct also catches a value that was written under, or read from,
        // another control's key.
        EXPECT_EQ(readConfiguration(desktop), chosen);
    }
}

TEST_F(SavedConfiguration, AnUntouchedPanelSavesItsDesignState)
{
    writeConfiguration(desktop, Configuration{});
    EXPECT_EQ(saved(key::kMethod.name), "None");
    EXPECT_EQ(saved(key::kAlwaysOnTop.name), "0");
    EXPECT_EQ(saved(key::kMinutes.name), "45");
    EXPECT_EQ(readConfiguration(desktop), Configuration{});
}

TEST_F(SavedConfiguration, ADamagedValueGivesTheControlsDesignValue)
{
    // These three fields differ from the design state, so a damaged one is seen to fall back while
    // the other two must stay as chosen. With minutes "0", for example, the method is still
    // Automatic. Names are matched by case, and a tick is read from "1", not "true".
    Configuration chosen;
    chosen.method = Method::Automatic;
    chosen.optimiseEvery = true;
    chosen.minutes = 10;
    const struct {
        const char* key;
        const char* value;
        void (*expect)(Configuration&);
    } rows[] = {
        {key::kMinutes.name, "0", [](Configuration& c) { c.minutes = kDesignMinutes; }},
        {key::kMinutes.name, "1441", [](Configuration& c) { c.minutes = kDesignMinutes; }},
        {key::kMinutes.name, "-5", [](Configuration& c) { c.minutes = kDesignMinutes; }},
        {key::kMinutes.name, "ten", [](Configuration& c) { c.minutes = kDesignMinutes; }},
        {key::kMinutes.name, " 12 ", [](Configuration& c) { c.minutes = 12; }},
        {key::kMethod.name, "automatic", [](Configuration& c) { c.method = Method::None; }},
        {key::kOptimiseEvery.name, "true", [](Configuration& c) { c.optimiseEvery = false; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.key) + "=" + row.value);
        // Written afresh for each row, which also repairs the value the row before had damaged.
        writeConfiguration(desktop, chosen);
        save(row.key, row.value);
        Configuration expected = chosen;
        row.expect(expected);
        EXPECT_EQ(readConfiguration(desktop), expected);
    }
}

// The tick alone is not enough: None with optimiseEvery gives no timed runs. The panel has to turn
// None into Automatic before this rule is asked.
TEST(TimedRuns, OnlyAutomaticWithOptimiseEveryTicked)
{
    const struct {
        Method method;
        bool every;
        bool timed;
    } rows[] = {
        {Method::Automatic, true, true},   {Method::Automatic, false, false}, {Method::Manual, true, false},
        {Method::Manual, false, false},    {Method::None, true, false},
    };
    for (const auto& row : rows) {
        Configuration c;
        c.method = row.method;
        c.optimiseEvery = row.every;
        EXPECT_EQ(c.timedRuns(), row.timed) << int(row.method) << " " << row.every;
    }
}

} // namespace
} // namespace settings
