// Random bytes, seeded so that a failure can be replayed, through the checks the libFuzzer
// target makes (TextFuzzCheck.h).

#include "TextFuzzCheck.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr unsigned kSeed = 20261218;
constexpr int kRounds = 3000;
constexpr std::size_t kMaxPieces = 24;

// Lead bytes of every length, continuation bytes at the edges of their ranges, surrogate
// halves, line ends and letters of both cases: the pieces bad sequences are made of.
const std::vector<std::string> kPieces = {
    "a", "Z", " ", "\t", "\r", "\n", "\x80", "\x8F", "\x90", "\x9F", "\xA0", "\xBF", "\xC0", "\xC1", "\xC2",
    "\xDF", "\xE0", "\xED", "\xEF", "\xF0", "\xF4", "\xF5", "\xFF", "\xC3\xA9", "\xC3\x89", "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80", "\x3D\xD8", "\x00\xDE", "\xD8\x3D", "\xDE\x00", "\xC5\xB8", "\xC3\xBF",
};

TEST(TextFuzz, RandomPiecesKeepEveryConversionRule)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes;
        const std::size_t pieces = random() % kMaxPieces;
        for (std::size_t i = 0; i < pieces; ++i) {
            if (random() % 8 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += kPieces[random() % kPieces.size()];
        }
        EXPECT_EQ(textfuzz::checkTextBytes(bytes), "") << "round " << round;
    }
}

} // namespace
