/*
 * Checks how two byte counts become the captions, slots and bars of a memory display, and how a
 * running time becomes its caption. memoryTick writes the total first, then the other texts, then
 * the free bar and the used bar, and last copies the texts to the tray menu. An error stops it at
 * that point and repaints the window, while what was already written stays. The recording display
 * keeps each of these results, so the tests can tell how far a tick got.
 */
#include "lang/RunTimeTexts.h"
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
    // Both start at 25, a position none of the tests expects from a completed tick, so a bar that
    // was not written can be told apart.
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
    // Gives the capped position, not the value that was set. The used bar is 100 less this.
    std::int32_t freeBarValue() override { return freeBar; }
    void setUsedBarValue(std::int32_t v) override { usedBar = std::min(v, 100); }
    // Copies the texts as they stand at this moment, so equality with the final texts shows that
    // both were written before the copy.
    void copyFiguresToTrayMenu() override { tray = {freeText, usedText}; }
    // Counted because a repaint is the tests' sign that a tick ended on its error path.
    void repaintWindow() override { ++repaints; }
};

RecordingDisplay tick(std::int64_t total, std::int64_t avail, const std::string& sep = ".")
{
    RecordingDisplay d;
    memoryTick({total, avail}, sep, d);
    return d;
}

} // namespace

// The total is rounded to a whole number of mebibytes and one is added: 511.49 gives 511, shown as
// 512. Used and free keep two decimals.
TEST(MemoryTick, WorkedExampleGivesTheExactTextsAndBars)
{
    const auto d = tick(536334336, 200000000);
    EXPECT_EQ(d.totalSlot, "512");
    EXPECT_EQ(d.totalText, "RAM Totale  512 Mo");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 320.75 Mo");  // 336,334,336 / 1,048,576
    EXPECT_EQ(d.freeText, "Mémoire libre : 190.73 Mo");     // 200,000,000 / 1,048,576
    // A whole number keeps the decimal separator at its end, here as in "256." further down.
    EXPECT_EQ(d.bytesSlot, "536334336.");
    EXPECT_EQ(d.freeBar, 37); // 190.73 / 512 * 100 = 37.25
    EXPECT_EQ(d.usedBar, 63);
    EXPECT_EQ(d.tray, (std::vector<std::string>{d.freeText, d.usedText}));
    EXPECT_EQ(d.repaints, 0);
}

// The bar must come out as it does with a point, although the figures now carry a comma.
TEST(MemoryTick, FrenchLocaleUsesTheCommaAndReadsItBack)
{
    const auto d = tick(536334336, 200000000, ",");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 320,75 Mo");
    EXPECT_EQ(d.freeText, "Mémoire libre : 190,73 Mo");
    EXPECT_EQ(d.bytesSlot, "536334336,");
    EXPECT_EQ(d.freeBar, 37);
}

// A free figure of .86 is shown as 0, yet the bar is worked out from .86. The used figure has no
// such rule: .55 is shown as it is.
TEST(MemoryTick, AtMostOneMebibyteFreeReadsZeroWhileTheBarKeepsItsShare)
{
    const auto d = tick(536334336, 900000);
    EXPECT_EQ(d.freeText, "Mémoire libre : 0 Mo");
    EXPECT_EQ(d.freeBar, 0); // .86 / 512 * 100 = 0.17
    EXPECT_EQ(d.usedBar, 100);
    // A small machine where 0.86 Mo is a visible share: .86 / 6 * 100 = 14.3.
    EXPECT_EQ(tick(5 * 1048576, 900000).freeBar, 14);
}

// 24102.93 MiB counts as 24104, which shows the total is rounded and not cut before one is added.
// The bars are rounded too: 23078.92 / 24104 is 95.7 %, set as 96.
TEST(MemoryTick, UsedAndFreeAddUpToTheTotalLessOne)
{
    // All three figures count 1,048,576-byte units: nearly all memory free no longer shows
    // more free memory than the total, nor a full free bar with a gigabyte in use.
    const struct { std::int64_t total, avail; const char* totalText; const char* used; const char* free; int freeBar; } cases[] = {
        {1048576000, 1048000000, "RAM Totale  1001 Mo", "Mémoire utilisée : .55 Mo", "Mémoire libre : 999.45 Mo", 100},
        {25273753600, 24200000000, "RAM Totale  24104 Mo", "Mémoire utilisée : 1024.01 Mo",
         "Mémoire libre : 23078.92 Mo", 96},
        {536870912, 268435456, "RAM Totale  513 Mo", "Mémoire utilisée : 256. Mo", "Mémoire libre : 256. Mo", 50},
    };
    for (const auto& c : cases) {
        const auto d = tick(c.total, c.avail);
        EXPECT_EQ(d.totalText, c.totalText) << c.total;
        EXPECT_EQ(d.usedText, c.used) << c.total;
        EXPECT_EQ(d.freeText, c.free) << c.total;
        EXPECT_EQ(d.freeBar, c.freeBar) << c.total;
        EXPECT_EQ(d.usedBar, 100 - c.freeBar) << c.total;
        // Takes the number between ": " and " Mo" and reads it back, so forms such as ".55" and
        // "256." have to be readable too.
        const auto figure = [](const std::string& caption) {
            const auto from = caption.find(": ") + 2;
            return runtime::readNumber(caption.substr(from, caption.rfind(" Mo") - from), ".");
        };
        const double used = figure(d.usedText), free = figure(d.freeText);
        // The slot less one is the total rounded to a whole mebibyte, so it may differ from the
        // sum by about half of one. Here 1024.01 + 23078.92 = 24102.93 stands against 24103.
        EXPECT_NEAR(used + free, runtime::readNumber(d.totalSlot, ".") - 1, 0.5) << c.total;
    }
}

TEST(MemoryTick, FreeAboveTheTotalCapsTheFreeBarAt100)
{
    // Only a bogus record shows more free than total memory now; the bar still caps it.
    const auto d = tick(1048576000, 1153433600);
    EXPECT_EQ(d.totalSlot, "1001");
    EXPECT_EQ(d.freeBar, 100); // 1100 / 1001: 109.9 % before the bar caps it
    // 100 less the capped 100. Taken from the uncapped 110 it would be -10, which this display
    // would keep, as it limits only the upper end.
    EXPECT_EQ(d.usedBar, 0);
}

// The second tick writes into the display of the first, so the old figures show exactly what was
// skipped.
TEST(MemoryTick, NoAvailableMemoryStopsAfterTheTotal)
{
    RecordingDisplay d = tick(536334336, 200000000);
    memoryTick({1073741824, 0}, ".", d);
    EXPECT_EQ(d.totalText, "RAM Totale  1025 Mo");
    EXPECT_EQ(d.totalSlot, "1025");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 320.75 Mo"); // previous tick's texts stay
    EXPECT_EQ(d.bytesSlot, "536334336.");
    EXPECT_EQ(d.freeBar, 37);
    EXPECT_EQ(d.repaints, 1);
}

// A double holds whole numbers exactly up to 2^53, far above these totals, so plain equality is
// the right check. A third is reported free because a tick with none would stop before the slot.
TEST(MemoryTick, TotalBytesSlotReadsBackAsTheTotal)
{
    for (std::int64_t total : {536334336LL, 33554432LL, 25769803776LL, 68719476736LL}) {
        const auto d = tick(total, total / 3);
        EXPECT_EQ(runtime::readNumber(d.bytesSlot, "."), double(total)) << total;
    }
}

// These counts do not fit in 32 bits; one narrowed on the way would change the texts or end in a
// repaint.
TEST(MemoryTick, TwentyFourGigabytesTakeNoErrorPath)
{
    const std::int64_t total = 24LL * 1024 * 1024 * 1024;
    const auto d = tick(total, 20LL * 1024 * 1024 * 1024);
    EXPECT_EQ(d.totalText, "RAM Totale  24577 Mo");
    EXPECT_EQ(d.usedText, "Mémoire utilisée : 4096. Mo");
    EXPECT_EQ(d.freeText, "Mémoire libre : 20480. Mo");
    EXPECT_EQ(d.freeBar, 83); // 20480 / 24577 = 83.33 %
    EXPECT_EQ(d.usedBar, 17);
    EXPECT_EQ(d.repaints, 0);
}

TEST(MemoryTick, BarOverflowTakesTheErrorPathAfterTheTexts)
{
    // A bogus record whose free share does not fit the bar: the texts are written first.
    const auto d = tick(1, 30000000000000LL);
    EXPECT_EQ(d.freeText, "Mémoire libre : 28610229.49 Mo");
    EXPECT_EQ(d.usedBar, 25); // untouched
    EXPECT_TRUE(d.tray.empty());
    EXPECT_EQ(d.repaints, 1);
}

// Milliseconds are cut to whole seconds, and the hours do not start again after a day. 7507000 ms
// are 7507 s: two hours leave 307 s, which is 5 minutes and 7 seconds.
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

TEST(MemoryTick, TextsFollowTheLanguageInForceAndKeepTheLocaleSeparator)
{
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nMemoryTotal=Total RAM: %1 MB\r\n"
                                                 "MemoryUsed=Used memory: %1 MB\r\nMemoryFree=Free memory: %1 MB\r\n"
                                                 "UpTime=Uptime: %1h %2m %3s\r\n"));
    const auto d = tick(536334336, 200000000, ",");
    const std::string upTime = upTimeCaption(7507000);
    // Put back before the checks so that the English texts do not reach later tests; d and upTime
    // already hold their own strings.
    lang::resetTexts();
    EXPECT_EQ(d.totalText, "Total RAM: 512 MB");
    EXPECT_EQ(d.usedText, "Used memory: 320,75 MB");
    EXPECT_EQ(d.freeText, "Free memory: 190,73 MB");
    EXPECT_EQ(d.tray, (std::vector<std::string>{d.freeText, d.usedText}));
    EXPECT_EQ(d.freeBar, 37); // the figures do not depend on the words around them
    EXPECT_EQ(upTime, "Uptime: 2h 5m 7s");
}
