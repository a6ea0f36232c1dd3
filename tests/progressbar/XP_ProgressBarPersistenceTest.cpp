/*
 * Saves progress bars to a property bag and loads them again, checking the entries written, the
 * state restored and the signals sent on the way. One helper gives a bar settings unlike the
 * defaults, another writes a bar into a fresh bag, and the tests compare bags, properties and
 * drawn pixels. Further tests feed in bags that are sparse or damaged, and the last one loads bars
 * from the main window's stored form data. Missing entries matter as much as present ones, since
 * the reader falls back on defaults that may differ from a new bar's state.
 */
#include "platform/fake/FakeDesktop.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/QtPixels.h"
#include "runtime/PropertyBag.h"

#include <QFile>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using runtime::PropertyBag;
using ::testing::ElementsAre;

namespace {

constexpr std::uint32_t kHighlight = 0x00D77800;

class ProgressBarSaved : public ::testing::Test {
protected:
    ProgressBarSaved() { fake.colors[13] = kHighlight; }

    // Keeps the order of the bag's entries, which the tests compare as well as the names.
    static std::vector<std::string> names(const PropertyBag& bag)
    {
        std::vector<std::string> out;
        for (const auto& entry : bag.entries())
            out.push_back(entry.first);
        return out;
    }
    static PropertyBag saved(const XP_ProgressBar& bar)
    {
        PropertyBag bag;
        bar.WriteProperties(bag);
        return bag;
    }

    // Declared in this order so that the desktop outlives the object that installs it.
    platform::FakeDesktop fake;
    platform::ScopedDesktop scoped{fake};
};

void configure(XP_ProgressBar& bar)
{
    bar.resize(120, 20);
    bar.setHdc(nullptr);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSizeF(9.5);
    font.setItalic(true);
    bar.setFontObject(font);
    bar.setBrushStyle(2);
    bar.setColor(0x00EA8847);
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(qRgb(1, 2, 3));
    bar.setImage(tile);
    // Max goes before Value, so that 50 is stored as position 50 * 100 / 200 = 25. Written the
    // other way round, 50 would give position 50.
    bar.setMax(200);
    bar.setOrientation(1);
    bar.setScrolling(5);
    bar.setShowText(true);
    bar.setValue(50);
}

TEST_F(ProgressBarSaved, EntriesAreWrittenInTheirFixedOrder)
{
    XP_ProgressBar bar;
    configure(bar);
    // Min is the one property that configure leaves at its default, and a default Min would be
    // missing from the bag.
    bar.setMin(3);
    EXPECT_THAT(names(saved(bar)), ElementsAre("Font", "BrushStyle", "Color", "Image", "Max", "Min", "Orientation",
                                               "Scrolling", "ShowText", "Value"));
}

TEST_F(ProgressBarSaved, SavedBarReloadsToTheSameState)
{
    XP_ProgressBar original;
    configure(original);
    // Going through text checks the written form of each entry too, not just the bag in memory.
    const PropertyBag bag = PropertyBag::fromText(saved(original).toText());

    XP_ProgressBar copy;
    copy.resize(120, 20);
    copy.setHdc(nullptr);
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.position(), 25);
    EXPECT_EQ(copy.Value(), 50);
    EXPECT_EQ(copy.Max(), 200);
    EXPECT_EQ(copy.Color(), 0x00EA8847u);
    EXPECT_EQ(copy.Font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(copy.Font().italic());
    // The reloaded image may come back in another pixel format, and QImage equality would then
    // fail on equal pixels.
    EXPECT_EQ(copy.Image().convertToFormat(QImage::Format_RGB32), original.Image());
    EXPECT_EQ(saved(copy).entries(), saved(original).entries());
    // The comparison covers the bar's own 120 x 20 area and leaves out whatever the surface holds
    // beyond it.
    EXPECT_EQ(runtime::imageOf(copy.surface()->pixels()).copy(0, 0, 120, 20), runtime::imageOf(original.surface()->pixels()).copy(0, 0, 120, 20));
}

TEST_F(ProgressBarSaved, PositionSurvivesAReloadWithALargerMax)
{
    // With a Max of 100 or more, one step of position is at least one unit of Value, so rounding
    // to a Value and back finds the same position. With a Max of 150, position 1 reads as 1.5,
    // rounded to 2, and 2 * 100 / 150 = 1.33 gives 1 again. A smaller Max would let several
    // positions share one Value.
    for (const int max : {100, 150, 200, 300, 1000}) {
        XP_ProgressBar original;
        original.setMax(max);
        for (int position = -5; position <= 100; ++position) {
            original.setValue(0);
            original.setMin(0);
            // Reach the position through a write of the value that maps onto it.
            original.setValue(int(position * double(max) / 100));
            XP_ProgressBar copy;
            copy.ReadProperties(saved(original));
            // Compared with the position the bar really took, not the loop variable, so the
            // truncating cast above cannot decide the result.
            ASSERT_EQ(copy.position(), original.position()) << "Max " << max << ", position " << original.position();
        }
    }
}

TEST_F(ProgressBarSaved, DefaultsAreLeftOutAndTheFreshBrushStyleZeroIsKept)
{
    XP_ProgressBar fresh;
    const PropertyBag bag = saved(fresh);
    // BrushStyle starts at 0 in a new bar, but a bag without the entry is read as 4. The 0
    // therefore has to be written, or the bar would change style on reload.
    EXPECT_THAT(names(bag), ElementsAre("Font", "BrushStyle", "Color"));
    EXPECT_EQ(bag.raw("BrushStyle"), "0");
    EXPECT_EQ(bag.raw("Color"), std::to_string(kHighlight)) << "the resolved colour, not the reference";

    XP_ProgressBar reloaded;
    reloaded.ReadProperties(bag);
    EXPECT_EQ(saved(reloaded).raw("BrushStyle"), "0");
}

TEST_F(ProgressBarSaved, BagHoldingOnlyTheFontReadsTheDefaults)
{
    PropertyBag bag;
    bag.writeString("Font", "Arial,8.25,400,0,0,0");
    XP_ProgressBar bar;
    // A position other than 0 beforehand shows that reading resets Value when the bag has no entry
    // for it.
    bar.setValue(70);
    bar.ReadProperties(bag);
    EXPECT_EQ(bar.Color(), kHighlight);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Orientation(), 0);
    EXPECT_EQ(bar.Scrolling(), 0);
    EXPECT_FALSE(bar.ShowText());
    EXPECT_EQ(bar.position(), 0);
    EXPECT_TRUE(bar.Image().isNull());
    // The missing entry was read as 4, which equals the bag's default and so is left out again
    // when saving.
    EXPECT_FALSE(saved(bar).contains("BrushStyle")) << "BrushStyle 4, the default of the bag";
}

TEST_F(ProgressBarSaved, BagWithoutFontKeepsTheDefaultFont)
{
    PropertyBag bag;
    bag.writeInt("Scrolling", 1);
    XP_ProgressBar bar;
    bar.ReadProperties(bag);
    EXPECT_EQ(bar.Font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(bar.Font().pointSizeF(), 8.25);
}

TEST_F(ProgressBarSaved, ReadBackNotifiesThroughTheWritesItUses)
{
    XP_ProgressBar original;
    configure(original);
    XP_ProgressBar bar;
    QSignalSpy spy(&bar, &XP_ProgressBar::propertyChanged);
    bar.ReadProperties(saved(original));
    std::vector<QString> notices;
    for (const auto& arguments : spy)
        notices.push_back(arguments.at(0).toString());
    // BrushStyle and Image are in the bag and their setters do notify, yet no notice comes, so
    // reading stores them without those setters. Min does notify although its entry is missing:
    // the default is written through the setter as well.
    EXPECT_THAT(notices, ElementsAre("Max", "Min", "Orientation", "Scrolling", "ShowText"));
}

TEST_F(ProgressBarSaved, DamagedBagIsReadAsFarAsItCanBe)
{
    const PropertyBag bag = PropertyBag::fromText("Font=garbage\n"
                                                  "BrushStyle=70000\n"
                                                  "Color=blue\n"
                                                  "Image=!!!\n"
                                                  "Scrolling=7\n"
                                                  "ShowText=-1\n"
                                                  "Value=30000000\n");
    XP_ProgressBar bar;
    // Two entries would throw if written directly: style 70000 once Scrolling 7 paints with it,
    // and Value 30000000, whose product with 100 exceeds 32 bits. Neither error leaves
    // ReadProperties, and the entries that can be read still take effect.
    EXPECT_NO_THROW(bar.ReadProperties(bag));
    EXPECT_EQ(bar.Font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(bar.Color(), kHighlight);
    EXPECT_TRUE(bar.Image().isNull());
    EXPECT_EQ(bar.Scrolling(), 7);
    // -1 counts as true here, not just 1.
    EXPECT_TRUE(bar.ShowText());
    EXPECT_EQ(bar.position(), 0);
}

TEST_F(ProgressBarSaved, MainWindowBarsLoadTheirShadedFillInTheRoundedFrame)
{
    // The path of the form data is a macro supplied by the build.
    QFile file(QStringLiteral(PELMAR_MAIN_WINDOW_BAGS));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const runtime::FormData form = runtime::parseFormData(file.readAll().toStdString());
    const std::vector<std::pair<std::string, std::uint32_t>> bars = {
        {"RamLibre", 0x00C000}, {"RamOqp", 0x0000FF}, {"Bar", 0xEA8847}, {"PelmarPBar1", 0xEA8847}};
    for (const auto& [name, color] : bars) {
        const PropertyBag* bag = runtime::findBag(form, name);
        // Stops the test before a missing bag is dereferenced, and names the bar that was not
        // found.
        ASSERT_NE(bag, nullptr) << name;
        XP_ProgressBar bar;
        bar.resize(200, 17);
        bar.setHdc(nullptr);
        bar.ReadProperties(*bag);
        EXPECT_EQ(bar.Scrolling(), 1) << name;
        EXPECT_TRUE(bar.ShowText()) << name;
        EXPECT_EQ(bar.position(), 25) << name;
        EXPECT_EQ(bar.Color(), color) << name;
        EXPECT_EQ(bar.Max(), 100) << name;
        EXPECT_EQ(bar.Font().family(), QStringLiteral("Arial")) << name;
        EXPECT_DOUBLE_EQ(bar.Font().pointSizeF(), 8.25) << name;
        EXPECT_EQ(saved(bar).raw("BrushStyle"), "0") << name;
        // Fill to x = 52 (round(197 * 25 / 98 + 3) = 53 on the grid), the frame's corner pixel.
        EXPECT_EQ(bar.surface()->pixel(20, 7), runtime::Color(color)) << name;
        // x = 60 lies beyond the end of the fill and shows the white background, while x = 20
        // above lies inside it.
        EXPECT_EQ(bar.surface()->pixel(60, 7), runtime::Color(0xFFFFFF)) << name;
        EXPECT_EQ(bar.surface()->pixel(1, 1), runtime::Color(0x777777)) << name;
    }
}

} // namespace
