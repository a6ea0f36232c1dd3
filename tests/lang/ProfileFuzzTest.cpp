// Random files, seeded so that a failure can be replayed: the parser never crashes and
// loses no byte, reads keep their rules, and a write always reads back, edits one line,
// changes no other key and survives a round trip through bytes (ProfileFuzzCheck.h, which
// the libFuzzer target shares).

#include "ProfileFuzzCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using profilefuzz::checkFuzzInput;
using profilefuzz::checkProfile;

namespace {

constexpr unsigned kSeed = 20261218;
constexpr int kRounds = 3000;
// The fuzzer's check does several writes in two encodings per file: fewer rounds of it.
constexpr int kFuzzerCheckRounds = 1000;
constexpr std::size_t kMaxPieces = 60;

// Pieces that make profile-like text, with every byte value among them.
const std::vector<std::string> kPieces = {
    "[", "]", "=", "\r", "\n", "\r\n", " ", "\t", "\"", "'", ";", std::string(1, '\0'), "\x1A",
    "a", "A", "k", "K", "s", "S", "\xE9", "\xC9", "\xC3\xA9", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF",
};

const std::vector<std::string> kNames = {"s", "S", "a", "k", "K", "\xC3\xA9", "ka"};

std::string randomFile(std::mt19937& random)
{
    std::string file;
    const std::size_t pieces = random() % kMaxPieces;
    for (std::size_t i = 0; i < pieces; ++i) {
        if (random() % 8 == 0)
            file += static_cast<char>(random() % 256);
        else
            file += kPieces[random() % kPieces.size()];
    }
    return file;
}

std::string randomValue(std::mt19937& random)
{
    static const std::vector<std::string> values = {"", "v", " v ", "\"q\"", "x=y", "[s]", ";c", "\xC3\xA9t\xC3\xA9"};
    return values[random() % values.size()];
}

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(ProfileFuzz, RandomBytesNeverCrashTheParser)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes(random() % 512, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 256);
        EXPECT_EQ(checkProfile(bytes, {}, kNames), "") << "round " << round;
    }
}

TEST(ProfileFuzz, WritesReadBackAndTouchNothingElse)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = randomFile(random);
        const std::string section = kNames[random() % kNames.size()];
        const std::string key = kNames[random() % kNames.size()];
        const std::string value = randomValue(random);
        EXPECT_EQ(checkProfile(bytes, {{section, key, value}}, kNames), "") << "round " << round;
    }
}

// Profile-like files through the fuzzer's own check: in every encoding, with the writes
// it chooses.
TEST(ProfileFuzz, ProfileLikeFilesPassTheFuzzerCheck)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kFuzzerCheckRounds; ++round) {
        const std::string bytes = randomFile(random);
        EXPECT_EQ(checkFuzzInput(bytes), "") << "round " << round;
    }
}

// The fuzzer's seeds, and the inputs that once found a fault, stay passing where clang
// (and so the fuzzer) is missing.
TEST(ProfileFuzz, SeedCorpusPassesTheFuzzerCheck)
{
    const std::filesystem::path corpus = std::filesystem::path(PELMAR_SOURCE_DIR) / "tests/lang/corpus";
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        EXPECT_EQ(checkFuzzInput(fileBytes(entry.path())), "") << entry.path();
        ++seeds;
    }
    EXPECT_GT(seeds, 0u);
}
