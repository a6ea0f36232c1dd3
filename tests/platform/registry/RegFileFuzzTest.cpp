// Random hive files, seeded so that a failure can be replayed.

#include "RegFileFuzzCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The seed is fixed and mt19937 gives the same sequence on every standard library, so a failing
// round number names the same input on the next run. The tests take raw numbers with % for that
// reason: the standard distributions may differ between libraries.
constexpr unsigned kSeed = 20261218;
constexpr int kRounds = 4000;
// Used as a modulus, so a file gets 0 to 39 pieces.
constexpr std::size_t kMaxPieces = 40;

// Pieces that make .reg-like text, with every byte value among them.
const std::vector<std::string> kPieces = {
    "Windows Registry Editor Version 5.00\n", "[HKEY_CURRENT_USER", "[HKEY_LOCAL_MACHINE", "\\", "\\\\",
    "]", "[-", "\"", "\\\"", "@", "=", "-", "\"v\"=", "\"V\"=", "\"t\"", "dword:", "000003e8", "hex:",
    "hex(2):", "hex(7):", "hex(ffffffff):", "00,", "ff,", "41,00,", "\\\n  ", "\r\n", "\n", "\r", " ",
    "\t", ";", std::string(1, '\0'), "\xE9", "\xC3\xA9", "\xEF\xBB\xBF", "\xFF\xFE", "\xD8", "Desktop",
};

std::string randomFile(std::mt19937& random)
{
    // About half the files begin with the version line; the others begin with whatever is drawn
    // first.
    std::string file = random() % 2 ? "Windows Registry Editor Version 5.00\n" : "";
    const std::size_t pieces = random() % kMaxPieces;
    for (std::size_t i = 0; i < pieces; ++i) {
        // One step in eight adds a single raw byte instead of a piece, which breaks up otherwise
        // well-formed text.
        if (random() % 8 == 0)
            file += static_cast<char>(random() % 256);
        else
            file += kPieces[random() % kPieces.size()];
    }
    return file;
}

TEST(RegFileFuzz, RandomBytesNeverBreakTheParser)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        // 0 to 511 bytes, so the empty file is among the inputs.
        std::string bytes(random() % 512, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 256);
        EXPECT_EQ(checkHiveBytes(bytes), "") << "round " << round;
    }
}

TEST(RegFileFuzz, RegLikeTextIsWrittenBackAsTheSameHive)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = randomFile(random);
        // The input is printed with its control bytes escaped, so it can be copied from the log
        // into a test of its own.
        EXPECT_EQ(checkHiveBytes(bytes), "") << "round " << round << ": " << testing::PrintToString(bytes);
    }
}

} // namespace
