// Random files, seeded so that a failure can be replayed: the parser never crashes, and a
// write always reads back, changes no other key and survives a round trip through bytes.

#include "lang/PrivateProfile.h"
#include "lang/ProfileDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using lang::ProfileDocument;

namespace {

constexpr unsigned kSeed = 20261218;
constexpr int kRounds = 3000;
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

} // namespace

TEST(ProfileFuzz, RandomBytesNeverCrashTheParser)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        std::string bytes(random() % 512, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 256);
        const ProfileDocument document = ProfileDocument::parse(bytes);
        EXPECT_EQ(document.bytes(), bytes) << "round " << round; // parsing loses nothing
        for (const std::string& section : kNames)
            lang::readProfileString(document, section, "k", "d", 255);
    }
}

TEST(ProfileFuzz, WritesReadBackAndTouchNothingElse)
{
    std::mt19937 random(kSeed);
    for (int round = 0; round < kRounds; ++round) {
        const std::string bytes = randomFile(random);
        ProfileDocument document = ProfileDocument::parse(bytes);
        ASSERT_EQ(document.bytes(), bytes) << "round " << round;

        const std::string section = kNames[random() % kNames.size()];
        const std::string key = kNames[random() % kNames.size()];
        const std::string value = randomValue(random);
        std::vector<std::optional<std::string>> before;
        for (const std::string& s : kNames)
            for (const std::string& k : kNames)
                before.push_back(document.value(s, k));

        const auto result = document.setValue(section, key, value);
        if (result == ProfileDocument::WriteResult::Rejected) {
            EXPECT_EQ(document.bytes(), bytes) << "round " << round;
            continue;
        }
        EXPECT_EQ(document.value(section, key), std::string(lang::trimBlanks(value))) << "round " << round;
        const ProfileDocument reread = ProfileDocument::parse(document.bytes());
        std::size_t i = 0;
        for (const std::string& s : kNames) {
            for (const std::string& k : kNames) {
                EXPECT_EQ(reread.value(s, k), document.value(s, k)) << "round " << round << " [" << s << "] " << k;
                const bool written = lang::foldCase(s) == lang::foldCase(section) && lang::foldCase(k) == lang::foldCase(key);
                if (!written) {
                    EXPECT_EQ(document.value(s, k), before[i]) << "round " << round << " [" << s << "] " << k;
                }
                ++i;
            }
        }
    }
}
