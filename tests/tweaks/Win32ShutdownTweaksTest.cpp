// The "RezIreredo :" panel on Windows, through the native system's registry (advapi32),
// read back with the wide registry calls past every layer of ours. The two roots are
// pointed at scratch keys of the test (RegOverridePredefKey), so that no real setting of
// the user or the machine is ever touched.
#include "platform/ScratchRegistryKey.h"
#include "tweaks/ShutdownTweaks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using tweaks::TweakTicks;

constexpr TweakTicks kAllTicked = {true, true, true, true, true};
constexpr TweakTicks kNoneTicked = {false, false, false, false, false};

// A value as Windows keeps it: its type and its UTF-16 text with the terminating NUL.
struct Stored {
    DWORD type = 0;
    std::wstring data;
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stored& value)
{
    out << "type " << value.type << ", " << value.data.size() << " UTF-16 units:";
    for (const wchar_t unit : value.data)
        out << ' ' << static_cast<unsigned>(unit);
    return out;
}

Stored sz(const wchar_t* text)
{
    return {REG_SZ, std::wstring(text) + L'\0'};
}

// HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE of this process made scratch keys, each holding
// the key path the tweaks write under (the machine's only when asked).
class Win32ShutdownTweaks : public testing::Test {
protected:
    void SetUp() override
    {
        m_user = makeRoot(m_userScratch, L"Control Panel\\Desktop", m_desktop);
        m_machine = makeRoot(m_machineScratch, L"SYSTEM\\CurrentControlSet\\Control", m_control);
    }
    void TearDown() override
    {
        ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        for (HKEY key : {m_desktop, m_control, m_user, m_machine})
            if (key)
                ::RegCloseKey(key);
    }

    // Points both roots at their scratch keys; until then the tests set things up.
    void redirect()
    {
        ASSERT_EQ(::RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
        ASSERT_EQ(::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine), ERROR_SUCCESS);
    }

    // The machine as a user without rights sees it for writing: its control key does not open.
    void withoutTheMachinesKey()
    {
        ::RegCloseKey(m_control);
        m_control = nullptr;
        ASSERT_EQ(::RegDeleteKeyW(m_machine, L"SYSTEM\\CurrentControlSet\\Control"), ERROR_SUCCESS);
    }

    static std::optional<Stored> read(HKEY key, const wchar_t* name)
    {
        DWORD type = 0;
        DWORD size = 0;
        if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::wstring data(size / sizeof(wchar_t), L'\0');
        if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
            return std::nullopt;
        return Stored{type, data};
    }

    static void put(HKEY key, const wchar_t* name, const Stored& value)
    {
        ASSERT_EQ(::RegSetValueExW(key, name, 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                                   static_cast<DWORD>(value.data.size() * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    std::optional<Stored> desktop(const wchar_t* name) const { return read(m_desktop, name); }
    std::optional<Stored> control(const wchar_t* name) const { return read(m_control, name); }

    HKEY m_desktop = nullptr;
    HKEY m_control = nullptr;

private:
    static HKEY makeRoot(const platform::ScratchRegistryKey& scratch, const wchar_t* path, HKEY& inside)
    {
        HKEY root = nullptr;
        EXPECT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, scratch.path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                    &root, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &inside, nullptr), ERROR_SUCCESS);
        return root;
    }

    platform::ScratchRegistryKey m_userScratch;
    platform::ScratchRegistryKey m_machineScratch;
    HKEY m_user = nullptr;
    HKEY m_machine = nullptr;
};

TEST_F(Win32ShutdownTweaks, EverythingTickedWritesTheTextsInBothPlacesAndANewStartTicksEveryBox)
{
    redirect();
    tweaks::applyTweaks(kAllTicked);

    for (const wchar_t* name : {L"HungAppTimeOut", L"WaitToKillServiceTimeout", L"WaitToKillAppTimeout"}) {
        EXPECT_EQ(desktop(name), sz(L"1000")) << name;
        EXPECT_EQ(control(name), sz(L"1000")) << name;
    }
    EXPECT_EQ(desktop(L"AutoEndTasks"), sz(L"1"));
    EXPECT_EQ(desktop(L"MenuShowDelay"), sz(L"0"));
    EXPECT_EQ(control(L"AutoEndTasks"), std::nullopt);
    EXPECT_EQ(control(L"MenuShowDelay"), std::nullopt);
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), kAllTicked);
}

TEST_F(Win32ShutdownTweaks, NothingTickedDeletesInBothPlacesAndWritesTheOtherTwo)
{
    for (HKEY key : {m_desktop, m_control})
        for (const wchar_t* name : {L"HungAppTimeOut", L"WaitToKillServiceTimeout", L"WaitToKillAppTimeout"})
            put(key, name, sz(L"5000"));
    put(m_desktop, L"AutoEndTasks", sz(L"1"));
    // Windows keeps a delay of its own; other values of the key are left alone.
    put(m_desktop, L"MenuShowDelay", sz(L"400"));
    put(m_desktop, L"WheelScrollLines", sz(L"3"));
    redirect();
    tweaks::applyTweaks(kNoneTicked);

    for (const wchar_t* name : {L"HungAppTimeOut", L"WaitToKillServiceTimeout", L"WaitToKillAppTimeout"}) {
        EXPECT_EQ(desktop(name), std::nullopt) << name;
        EXPECT_EQ(control(name), std::nullopt) << name;
    }
    EXPECT_EQ(desktop(L"AutoEndTasks"), sz(L"0"));
    EXPECT_EQ(desktop(L"MenuShowDelay"), sz(L"500"));
    EXPECT_EQ(desktop(L"WheelScrollLines"), sz(L"3"));
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), tweaks::kDesignTicks);
}

TEST_F(Win32ShutdownTweaks, AtLoadTheUsersValuesAsWindowsStoresThemTickTheBoxes)
{
    const DWORD thousand = 1000;
    ASSERT_EQ(::RegSetValueExW(m_desktop, L"HungAppTimeOut", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&thousand),
                               sizeof thousand),
              ERROR_SUCCESS);
    put(m_desktop, L"WaitToKillAppTimeout", sz(L"20000"));
    put(m_desktop, L"MenuShowDelay", sz(L"400"));
    // Only the user's values count, whatever the machine holds.
    put(m_control, L"AutoEndTasks", sz(L"1"));
    redirect();
    EXPECT_EQ(tweaks::ReadTweakState(tweaks::kDesignTicks), (TweakTicks{true, true, false, false, false}));
}

// Wine grants every key to everyone, so the machine's key is made unopenable by its absence:
// Registre takes a key that does not open for writing the same way, whatever the status.
TEST_F(Win32ShutdownTweaks, AMachineKeyThatDoesNotOpenLeavesTheUsersWritesInPlaceSilently)
{
    withoutTheMachinesKey();
    redirect();
    tweaks::applyTweaks(kAllTicked);

    EXPECT_EQ(desktop(L"HungAppTimeOut"), sz(L"1000"));
    EXPECT_EQ(desktop(L"WaitToKillServiceTimeout"), sz(L"1000"));
    EXPECT_EQ(desktop(L"MenuShowDelay"), sz(L"0"));
    // Keys are opened, never made.
    HKEY control = nullptr;
    EXPECT_EQ(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control", 0, KEY_READ, &control),
              ERROR_FILE_NOT_FOUND);
}

} // namespace
