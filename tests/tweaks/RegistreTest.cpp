/*
 * Checks how Registre turns values into stored bytes and back, on the registry of a FakeSystem.
 * The fake is installed through ScopedSystem because the calls that open a key by path are given
 * no registry. raw() and put() reach the stored bytes without Registre, so that writing and
 * reading can be checked apart. FetchRegValue and StoreRegValue work on a key that the test opens
 * and closes itself, and they return a status, which the calls by path leave untold.
 */
#include "RegistryValues.h"

#include "platform/fake/FakeSystem.h"
#include "tweaks/Registre.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace reg = platform::registry;
using Registre::RegValue;

constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kControl = "SYSTEM\\CurrentControlSet\\Control";

class RegistreTest : public testing::Test {
protected:
    // Gives type and bytes as stored; a value that is not there reads as type 0 with the text
    // "<missing>".
    std::pair<std::uint32_t, std::string> raw(reg::Handle root, const char* path, const std::string& name)
    {
        return registryvalues::read(registry, root, path, name);
    }
    void put(const std::string& name, const registryvalues::Stored& value)
    {
        registryvalues::put(registry, reg::kHkeyCurrentUser, kDesktop, name, value);
    }

    // The order matters: `installed` and `registry` both refer to `system`, which is therefore
    // built first and destroyed last.
    platform::FakeSystem system;
    platform::ScopedSystem installed{system};
    reg::Registry& registry = system.registry();
};

TEST_F(RegistreTest, TheText1000IsStoredAsFiveBytesAndReadBackWithItsNul)
{
    Registre::WriteRegValue(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut", std::string("1000"), reg::kRegSz);
    // The length of 5 takes in the literal's closing NUL: four digits and one NUL byte.
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut"),
              std::make_pair(reg::kRegSz, std::string("1000", 5)));
    const RegValue value = Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut");
    ASSERT_TRUE(std::holds_alternative<std::string>(value));
    EXPECT_EQ(std::get<std::string>(value), std::string("1000", 5));
    EXPECT_EQ(std::get<std::string>(value).size(), 5u);
}

TEST_F(RegistreTest, TheInteger1000IsReadAsTheInteger)
{
    Registre::WriteRegValue(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut", std::int32_t{1000}, reg::kRegDword);
    // 1000 is 0x3E8, stored in four bytes with the lowest first: E8 03 00 00.
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut"),
              std::make_pair(reg::kRegDword, std::string("\xE8\x03\0\0", 4)));
    EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, "HungAppTimeOut"), RegValue(std::int32_t{1000}));
}

TEST_F(RegistreTest, ValuesOfOtherTypesReadAsEmptyAndFetchGivesMinusOne)
{
    put("Expand", {reg::kRegExpandSz, std::string("%\0", 2)});
    put("Binary", {reg::kRegBinary, "\x01\x02"});
    for (const char* name : {"Expand", "Binary"}) {
        EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, name), RegValue{}) << name;
        reg::Handle key = 0;
        ASSERT_EQ(registry.openKey(reg::kHkeyCurrentUser, kDesktop, Registre::kKeyAccess, key), reg::kErrorSuccess);
        // A marker value: still 7 after the call, it proves that an unsupported type leaves the
        // caller's variable alone.
        RegValue value = std::int32_t{7};
        EXPECT_EQ(Registre::FetchRegValue(key, name, value), Registre::kStatusUnsupportedType) << name;
        EXPECT_EQ(value, RegValue(std::int32_t{7})) << "left as it was";
        registry.closeKey(key);
    }
}

TEST_F(RegistreTest, AMissingKeyReadsAsEmptyAndIsNeverCreated)
{
    // A neighbour under an existing key, read again below to show that the calls on the missing
    // key did not touch it.
    Registre::WriteRegValue(reg::kHkeyCurrentUser, kDesktop, "Other", std::string("x"), reg::kRegSz);
    EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyCurrentUser, "Software\\Missing", "v"), RegValue{});
    Registre::DeleteRegValue(reg::kHkeyCurrentUser, "Software\\Missing", "v");
    // A write does not create the key: the text is dropped without a word, and it does not land
    // under kDesktop either.
    Registre::WriteRegValue(reg::kHkeyCurrentUser, "Software\\Missing", "v", std::string("1"), reg::kRegSz);
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "Other"), registryvalues::sz("x"));
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "v"), std::make_pair(0u, std::string("<missing>")));
    reg::Handle key = 0;
    // Opening the key directly confirms that none of the three calls above made it.
    EXPECT_EQ(registry.openKey(reg::kHkeyCurrentUser, "Software\\Missing", reg::kKeyRead, key), reg::kErrorFileNotFound);
}

TEST_F(RegistreTest, AMissingValueReadsAsEmptyAndItsDeleteDoesNothing)
{
    EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, "MenuShowDelay"), RegValue{});
    // Deleting what is not there raises nothing and leaves nothing behind.
    Registre::DeleteRegValue(reg::kHkeyCurrentUser, kDesktop, "MenuShowDelay");
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "MenuShowDelay"), std::make_pair(0u, std::string("<missing>")));
}

TEST_F(RegistreTest, DeleteRemovesOnlyTheNamedValue)
{
    put("A", registryvalues::sz("1"));
    put("B", registryvalues::sz("2"));
    // The lower-case "a" removes "A", as value names are matched without regard to case.
    Registre::DeleteRegValue(reg::kHkeyCurrentUser, kDesktop, "a");
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "A").second, "<missing>");
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "B").second, std::string("2", 2));
}

// One case for StoreRegValue: the type asked for, the value given, the status expected, and the
// type and bytes found afterwards. Where nothing may be written, `stored` is the pair raw() gives
// for a missing value.
struct Store {
    const char* what;
    std::uint32_t type;
    RegValue value;
    Registre::Status status;
    std::pair<std::uint32_t, std::string> stored;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case's name
// and not its bytes.
std::ostream& operator<<(std::ostream& out, const Store& c) { return out << c.what; }

class RegistreStore : public RegistreTest, public testing::WithParamInterface<Store> {};

TEST_P(RegistreStore, StoresByType)
{
    const Store& c = GetParam();
    reg::Handle key = 0;
    ASSERT_EQ(registry.openKey(reg::kHkeyCurrentUser, kDesktop, Registre::kKeyAccess, key), reg::kErrorSuccess);
    EXPECT_EQ(Registre::StoreRegValue(key, "v", c.type, c.value), c.status);
    registry.closeKey(key);
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "v"), c.stored);
}

// Texts gain a closing NUL, so "500" takes four bytes and an empty value one. Numbers in text are
// rounded half to even: 12.5 gives 12 (0C) and 13.5 gives 14 (0E). 4294967296 is 2 to the power of
// 32, one more than 32 bits can hold, and is refused like "abc". A type other than text or integer
// returns 0 and stores nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RegistreStore, testing::Values(
    Store{"text", reg::kRegSz, std::string("500"), 0, {reg::kRegSz, std::string("500", 4)}},
    Store{"number as text", reg::kRegSz, std::int32_t{-12}, 0, {reg::kRegSz, std::string("-12", 4)}},
    Store{"empty as text", reg::kRegSz, RegValue{}, 0, {reg::kRegSz, std::string("", 1)}},
    Store{"cp1252 text", reg::kRegSz, std::string("été €"), 0, {reg::kRegSz, std::string("\xE9t\xE9 \x80", 6)}},
    Store{"integer", reg::kRegDword, std::int32_t{-1}, 0, {reg::kRegDword, std::string("\xFF\xFF\xFF\xFF", 4)}},
    Store{"text as integer", reg::kRegDword, std::string("1000"), 0, {reg::kRegDword, std::string("\xE8\x03\0\0", 4)}},
    Store{"half to even down", reg::kRegDword, std::string("12.5"), 0, {reg::kRegDword, std::string("\x0C\0\0\0", 4)}},
    Store{"half to even up", reg::kRegDword, std::string("13.5"), 0, {reg::kRegDword, std::string("\x0E\0\0\0", 4)}},
    Store{"empty as integer", reg::kRegDword, RegValue{}, 0, {reg::kRegDword, std::string("\0\0\0\0", 4)}},
    Store{"text that is no number", reg::kRegDword, std::string("abc"), Registre::kStatusNotAnInteger, {0, "<missing>"}},
    Store{"number beyond 32 bits", reg::kRegDword, std::string("4294967296"), Registre::kStatusNotAnInteger, {0, "<missing>"}},
    Store{"another type", reg::kRegBinary, std::string("x"), 0, {0, "<missing>"}}),
    [](const testing::TestParamInfo<Store>& info) {
        // GoogleTest allows only letters, digits and underscores in the name of a case, so the
        // spaces are replaced.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST_F(RegistreTest, FetchReportsTheRegistrysStatusAndLeavesTheValueOnFailure)
{
    RegValue value = std::string("kept");
    // Handle 0 was never opened; the registry's own error comes back unchanged, and `value` keeps
    // its text.
    EXPECT_EQ(Registre::FetchRegValue(0, "v", value), reg::kErrorInvalidHandle);
    EXPECT_EQ(value, RegValue(std::string("kept")));
    reg::Handle key = 0;
    ASSERT_EQ(registry.openKey(reg::kHkeyCurrentUser, kDesktop, Registre::kKeyAccess, key), reg::kErrorSuccess);
    EXPECT_EQ(Registre::FetchRegValue(key, "missing", value), reg::kErrorFileNotFound);
    EXPECT_EQ(value, RegValue(std::string("kept")));
    registry.closeKey(key);
}

TEST_F(RegistreTest, TextsPassInTheAnsiCodePageAndComeBackAsTheyWere)
{
    Registre::WriteRegValue(reg::kHkeyCurrentUser, kDesktop, "Clé", std::string("Œuvre à 5 €"), reg::kRegSz);
    // The text comes back in UTF-8 as it was given, with the stored NUL still at its end.
    EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyCurrentUser, kDesktop, "Clé"), RegValue(std::string("Œuvre à 5 €") + '\0'));
    // The value's name is converted as well as its text: é becomes E9, Œ 8C, à E0 and € 80, one
    // byte each.
    EXPECT_EQ(raw(reg::kHkeyCurrentUser, kDesktop, "Cl\xE9"), registryvalues::sz("\x8Cuvre \xE0 5 \x80"));
}

TEST_F(RegistreTest, WithoutRightsOnTheMachineHiveNothingIsWrittenThereAndNothingIsTold)
{
    // From here on the machine hive refuses changes. The write and the delete below return nothing
    // and let no error out, so only reading back shows that nothing was stored.
    system.hives.setWritable(reg::kHkeyLocalMachine, false);
    Registre::WriteRegValue(reg::kHkeyLocalMachine, kControl, "HungAppTimeOut", std::string("1000"), reg::kRegSz);
    Registre::DeleteRegValue(reg::kHkeyLocalMachine, kControl, "HungAppTimeOut");
    EXPECT_EQ(Registre::ReadRegValue(reg::kHkeyLocalMachine, kControl, "HungAppTimeOut"), RegValue{});
    EXPECT_EQ(raw(reg::kHkeyLocalMachine, kControl, "HungAppTimeOut"), std::make_pair(0u, std::string("<missing>")));
}

} // namespace
