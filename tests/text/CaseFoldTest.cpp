/*
 * Compares folded and upper-cased UTF-8 texts with expected results, over tables that mix letters,
 * signs and ill-formed bytes, which must come through untouched.
 */
#include "text/CaseFold.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CaseFold, Cp1252LettersMatchTheirCapitals)
{
    // Two texts match when their folded forms are equal, so a false row such as "ß" / "SS" demands
    // that folding keep them apart.
    const struct { std::string a, b; bool same; } cases[] = {
        {"Control Panel\\désktop œ ÿ š ž", "CONTROL PANEL\\DÉSKTOP Œ Ÿ Š Ž", true},
        {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", true},
        {"ß", "SS", false},
        {"×", "÷", false},   // signs, not letters
        {"µ", "Μ", false},   // micro sign and capital mu
        {"ı", "I", false},   // outside the code page
        {"\xFF" "a", "\xFF" "A", true},
        {"\xFF", "\xFE", false}, // ill-formed bytes stay themselves
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::foldCase(c.a) == text::foldCase(c.b), c.same) << c.a << " / " << c.b;
}

TEST(CaseFold, TheFoldedFormIsLowerCaseAndKeepsBadBytes)
{
    EXPECT_EQ(text::foldCase("FrmEssaiMemCpu.Ÿ"), "frmessaimemcpu.ÿ");
    // C3 announces a two-byte character, but 28 is "(", no continuation byte; C3 therefore stays
    // as it is and only the letters around it fold.
    EXPECT_EQ(text::foldCase("A\xC3\x28Z"), "a\xC3\x28z");
}

TEST(CaseFold, UpperCaseGivesTheCapitalsOfTheCp1252LettersOnly)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"testhost-é", "TESTHOST-É"},
        {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ œ š ž ÿ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ Œ Š Ž Ÿ"},
        {"÷ ß 1-2.x", "÷ ß 1-2.X"},
        {"a\xC3\x28z", "A\xC3\x28Z"}, // ill-formed bytes stay themselves
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::upperCase(c.in), c.out) << c.in;
}

} // namespace
