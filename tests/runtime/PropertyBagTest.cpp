/*
 * Checks a bag of named values through its typed readers, its writers and its text form. A
 * reader's default stands in for an entry that is missing or does not parse, and a writer given a
 * default drops an entry equal to it, so both sides must use the same default for the value to
 * come back. Form data puts several bags in one text, each under a bracketed name.
 */
#include "runtime/PropertyBag.h"

#include <gtest/gtest.h>

using runtime::PropertyBag;

TEST(PropertyBag, MissingEntriesReadAsTheirDefault)
{
    // True is kept as -1, the form the writer also produces.
    const PropertyBag bag = PropertyBag::fromText("Color=255\nShowText=-1\nBad=12x\n");
    EXPECT_EQ(bag.readInt("Color", 7), 255);
    EXPECT_EQ(bag.readInt("Max", 100), 100);
    EXPECT_TRUE(bag.readBool("ShowText", false));
    EXPECT_FALSE(bag.readBool("Enabled", false));
    EXPECT_EQ(bag.readInt("Bad", 4), 4); // not a number: the default
    EXPECT_EQ(bag.readString("Font", "none"), "none");
}

TEST(PropertyBag, AnEntryEqualToItsDefaultIsLeftOut)
{
    PropertyBag bag;
    bag.writeInt("Max", 100, 100);
    // Zero is kept here because the default is 4: what is left out depends on the default given,
    // not on the value being zero.
    bag.writeInt("BrushStyle", 0, 4);
    bag.writeBool("Enabled", false, false);
    bag.writeBool("ShowText", true, false);
    EXPECT_FALSE(bag.contains("Max"));
    EXPECT_FALSE(bag.contains("Enabled"));
    EXPECT_EQ(bag.toText(), "BrushStyle=0\nShowText=-1\n");
    bag.writeInt("BrushStyle", 4, 4); // back to the default: the entry goes
    EXPECT_FALSE(bag.contains("BrushStyle"));
}

TEST(PropertyBag, TextRoundTripsAnyValue)
{
    PropertyBag bag;
    // The text with a zero byte needs its length given, 3 + 1 + 4 = 8, or the string would end
    // after "nul".
    const std::string awkward[] = {"", " lead and trail ", "a=b", "[x]", "back\\slash", "line\nfeed\r\t",
                                   std::string("nul\0byte", 8), "; not a comment", "Mémoire libre : 0 Mo"};
    int i = 0;
    for (const auto& value : awkward)
        bag.writeString("v" + std::to_string(i++), value);
    bag.writeInt("Color", -2147483640);
    const PropertyBag back = PropertyBag::fromText(bag.toText());
    i = 0;
    for (const auto& value : awkward)
        EXPECT_EQ(back.readString("v" + std::to_string(i++), "?"), value);
    EXPECT_EQ(back.readInt("Color", 0), -2147483640);
    EXPECT_EQ(back.entries(), bag.entries());
}

TEST(PropertyBag, FormDataHoldsOneBagPerControl)
{
    // The entry before the first bracketed name makes no bag of its own, while a name with no
    // entries under it still does; hence three bags.
    const auto data = runtime::parseFormData("; saved form\nIgnored=1\n[RamLibre]\nColor=49152\n\n[aiMemCpu1]\n"
                                             "ShowGraph = 2\r\nnot an entry\n[Empty]\n");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(runtime::findBag(data, "RamLibre")->readInt("Color", 0), 49152);
    EXPECT_EQ(runtime::findBag(data, "aiMemCpu1")->readInt("ShowGraph", 0), 2);
    EXPECT_TRUE(runtime::findBag(data, "Empty")->entries().empty());
    // An unknown name gives a null pointer, so a caller must check before reading from the bag.
    EXPECT_EQ(runtime::findBag(data, "Missing"), nullptr);
    EXPECT_EQ(runtime::parseFormData(runtime::formDataToText(data)).size(), 3u);
}
