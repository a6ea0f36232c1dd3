/*
 * Checks how a version record becomes the system texts, and how those texts become the lines shown
 * to the user. systemInfoFrom() is reached through textsFor(), which starts from empty strings,
 * while systemLines() is called directly with ready-made texts. No real system is asked, so the
 * results are the same on any machine.
 */
#include "shell/SystemInfo.h"

#include <gtest/gtest.h>

using platform::VersionRecord;

namespace {

struct Texts {
    std::string platformName, version, servicePack;
};

Texts textsFor(const std::optional<VersionRecord>& record)
{
    // Starts empty, so a text that systemInfoFrom() does not write comes back as "".
    Texts t;
    systemInfoFrom(record, t.platformName, t.version, t.servicePack);
    return t;
}

} // namespace

TEST(SystemInfo, VersionTextOfEachFamily)
{
    // The minor number is padded to two digits, so 5 and 1 give "5.01". For ids 0 and 1 just the
    // low 16 bits of the build count: 0x10000 + 5 gives 5. Id 2 keeps 70000, which would become
    // 4464 if it were cut the same way.
    const struct {
        std::uint32_t major, minor, build, id;
        const char* version;
        const char* family;
    } cases[] = {
        {4, 0, 950, 1, "4.00.950", "Windows 95/98 [WIN32]"},
        {4, 10, (4u << 24) | (10u << 16) | 2222u, 1, "4.10.2222", "Windows 95/98 [WIN32]"},
        {5, 1, 2600, 2, "5.01.2600", "Windows 2000/XP [NT]"},
        {6, 0, 6000, 2, "6.00.6000", "Windows 2000/XP [NT]"}, // Vista is NT too
        {6, 0, 70000, 2, "6.00.70000", "Windows 2000/XP [NT]"}, // NT keeps all 32 bits
        {3, 10, 0x10000u + 5, 0, "3.10.5", "Windows 3.1 [WIN32s]"},
        {6, 1, 0, platform::kPlatformLinux, "6.01.0", "Linux"},
        {7, 2, 1, 3, "7.02.1", ""}, // an unknown family: the line shows its prefix alone
    };
    for (const auto& c : cases) {
        const Texts t = textsFor(VersionRecord{c.major, c.minor, c.build, c.id, ""});
        EXPECT_EQ(t.version, c.version);
        EXPECT_EQ(t.platformName, c.family);
    }
}

TEST(SystemInfo, ServicePackIsTrimmedOrNonDisponibles)
{
    // The explicit length 19 carries the zero byte and the four letters after it into the string:
    // 14 + 1 + 4. Without it the literal would end at the zero and the cut would go untested.
    const struct { std::string csd; const char* text; } cases[] = {
        {"", "non disponibles"},
        {"    ", "non disponibles"},
        {" Service Pack 2 ", "Service Pack 2"},
        {std::string("Service Pack 3\0junk", 19), "Service Pack 3"},
        {"Debian GNU/Linux 12 (bookworm)", "Debian GNU/Linux 12 (bookworm)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textsFor(VersionRecord{5, 1, 2600, 2, c.csd}).servicePack, c.text);
}

TEST(SystemInfo, FailedVersionCallLeavesTheTextsEmpty)
{
    const Texts t = textsFor(std::nullopt);
    EXPECT_EQ(t.platformName, "");
    EXPECT_EQ(t.version, "");
    EXPECT_EQ(t.servicePack, "");
}

TEST(SystemInfo, LinesCarryTheirPrefixesAndTheMachineNameInUpperCase)
{
    // The é shows that upper-casing must reach beyond ASCII.
    const SystemLines lines = systemLines("Linux", "6.01.0", "non disponibles", "testhost-é", "192.0.2.10");
    EXPECT_EQ(lines.system, std::string("Système : Linux"));
    EXPECT_EQ(lines.version, std::string("Version : 6.01.0"));
    EXPECT_EQ(lines.machineName, std::string("Nom Machine : TESTHOST-É"));
    EXPECT_EQ(lines.address, std::string("Adresse IP : 192.0.2.10"));
    EXPECT_EQ(lines.updateInfo, std::string("Update Info : non disponibles"));

    // A failed version call: the three lines show their prefixes alone.
    const SystemLines failed = systemLines("", "", "", "h", "127.0.0.1");
    EXPECT_EQ(failed.system, std::string("Système : "));
    EXPECT_EQ(failed.version, std::string("Version : "));
    EXPECT_EQ(failed.updateInfo, std::string("Update Info : "));
}
