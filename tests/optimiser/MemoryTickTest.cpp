#include "optimiser/MemoryTick.h"
#include "optimiser/UpTime.h"
#include "runtime/NumberFormat.h"
#include "runtime/RunTimeError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace optimiser;

namespace {

// Records the tick's writes; the free bar behaves as the real one: its redraw caps the
// stored position at 100, and a value whose product with 100 overflows is refused.
struct RecordingDisplay : MemoryDisplay {
    std::string totalSlot, totalText, usedText, bytesSlot, freeText;
    std::int32_t freeBar = 25, usedBar = 25;
    std::vector<std::string> tray; // RL, RO
    int repaints = 0;

    void setTotalMegabytesSlot(const std::string& t) override { totalSlot = t; }
    void setTotalText(const std::string& t) override { totalText = t; }
    void setUsedText(const std::string& t) override { usedText = t; }
    void setTotalBytesSlot(const std::string& t) override { bytesSlot = t; }
    void setFreeText(const std::string& t) override { freeText = t; }
    void setFreeBarValue(std::int32_t v) override
    {
        if (std::int64_t(v) * 100 > INT32_MAX)
            throw runtime::RunTimeError(runtime::RunTimeError::Overflow, "Overflow");
        freeBar = std::min(v, 100);
    }
    std::int32_t freeBarValue() override { return freeBar; }
    void setUsedBarValue(std::int32_t v) override { usedBar = std::min(v, 100); }
    void copyFiguresToTrayMenu() override { tray = {freeText, usedText}; }
    void repaintWindow() override { ++repaints; }
};

RecordingDisplay tick(std::int64_t total, std::int64_t avail, const std::string& sep = ".")
{
    RecordingDisplay d;
    memoryTick({total, avail}, sep, d);
    return d;
}

} // namespace

TEST(MemoryTick, WorkedExampleGivesTheExactTextsAndBars)
{
    const auto d = tick(536334336, 200000000);
    EXPECT_EQ(d.totalSlot, "512");
    EXPECT_EQ(d.totalText, "RAM Totale  512 Mo");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 336.33 Mo");
    EXPECT_EQ(d.freeText, "Mémoire libre : 200. Mo");
    EXPECT_EQ(d.bytesSlot, "536334336.");
    EXPECT_EQ(d.freeBar, 39);
    EXPECT_EQ(d.usedBar, 61);
    EXPECT_EQ(d.tray, (std::vector<std::string>{d.freeText, d.usedText}));
    EXPECT_EQ(d.repaints, 0);
}

TEST(MemoryTick, FrenchLocaleUsesTheCommaAndReadsItBack)
{
    const auto d = tick(536334336, 200000000, ",");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 336,33 Mo");
    EXPECT_EQ(d.freeText, "Mémoire libre : 200, Mo");
    EXPECT_EQ(d.bytesSlot, "536334336,");
    EXPECT_EQ(d.freeBar, 39);
}

TEST(MemoryTick, AtMostOneMegabyteFreeReadsZeroWhileTheBarKeepsItsShare)
{
    const auto d = tick(536334336, 900000);
    EXPECT_EQ(d.freeText, "Mémoire libre : 0 Mo");
    EXPECT_EQ(d.freeBar, 0); // 0.9 / 512 * 100 = 0.18
    EXPECT_EQ(d.usedBar, 100);
    // A small machine where 0.9 MB is a visible share: 0.9 / 6 * 100 = 15.
    EXPECT_EQ(tick(5 * 1048576, 900000).freeBar, 15);
}

TEST(MemoryTick, FreeAboveTheTotalCapsTheFreeBarAt100)
{
    // F counts 1,000,000-byte units and M 1,048,576-byte units plus one.
    const auto d = tick(1048576000, 1048000000);
    EXPECT_EQ(d.totalSlot, "1001");
    EXPECT_EQ(d.freeBar, 100); // 104.7 % before the bar caps it
    EXPECT_EQ(d.usedBar, 0);
}

TEST(MemoryTick, NoAvailableMemoryStopsAfterTheTotal)
{
    RecordingDisplay d = tick(536334336, 200000000);
    memoryTick({1073741824, 0}, ".", d);
    EXPECT_EQ(d.totalText, "RAM Totale  1025 Mo");
    EXPECT_EQ(d.totalSlot, "1025");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 336.33 Mo"); // previous tick's texts stay
    EXPECT_EQ(d.bytesSlot, "536334336.");
    EXPECT_EQ(d.freeBar, 39);
    EXPECT_EQ(d.repaints, 1);
}

TEST(MemoryTick, TotalBytesSlotReadsBackAsTheTotal)
{
    for (std::int64_t total : {536334336LL, 33554432LL, 25769803776LL, 68719476736LL}) {
        const auto d = tick(total, total / 3);
        EXPECT_EQ(runtime::readNumber(d.bytesSlot, "."), double(total)) << total;
    }
}

TEST(MemoryTick, TwentyFourGigabytesTakeNoErrorPath)
{
    const std::int64_t total = 24LL * 1024 * 1024 * 1024;
    const auto d = tick(total, 20LL * 1024 * 1024 * 1024);
    EXPECT_EQ(d.totalText, "RAM Totale  24577 Mo");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 4294.97 Mo");
    EXPECT_EQ(d.freeText, "Mémoire libre : 21474.84 Mo");
    EXPECT_EQ(d.freeBar, 87); // 21474.84 / 24577 = 87.38 %
    EXPECT_EQ(d.usedBar, 13);
    EXPECT_EQ(d.repaints, 0);
}

TEST(MemoryTick, BarOverflowTakesTheErrorPathAfterTheTexts)
{
    // A bogus record whose free share does not fit the bar: the texts are written first.
    const auto d = tick(1, 30000000000000LL);
    EXPECT_EQ(d.freeText, "Mémoire libre : 30000000. Mo");
    EXPECT_EQ(d.usedBar, 25); // untouched
    EXPECT_TRUE(d.tray.empty());
    EXPECT_EQ(d.repaints, 1);
}

TEST(UpTime, CaptionInHoursMinutesSeconds)
{
    const struct { std::int64_t ms; const char* text; } cases[] = {
        {0, "Temps de travail : 0h 0mn 0s"},
        {999, "Temps de travail : 0h 0mn 0s"},
        {7507000, "Temps de travail : 2h 5mn 7s"},
        {3600000, "Temps de travail : 1h 0mn 0s"},
        {86399999, "Temps de travail : 23h 59mn 59s"},
        {90000000, "Temps de travail : 25h 0mn 0s"},
        {2147483648LL, "Temps de travail : 596h 31mn 23s"},  // past the 32-bit counter
        {4294967296LL + 1000, "Temps de travail : 1193h 2mn 48s"}, // past its wrap
    };
    for (const auto& c : cases)
        EXPECT_EQ(upTimeCaption(c.ms), c.text) << c.ms;
}
