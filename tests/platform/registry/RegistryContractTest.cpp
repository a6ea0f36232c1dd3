// What every registry promises, run against each implementation: the hive files of Linux
// and the in-memory registry the tests above the platform use.
#include "HiveFolder.h"

#include "platform/registry/fake/InMemoryRegistry.h"
#include "platform/registry/linux/FileRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::registry {
namespace {

// Both keys are there in a fresh registry, as the first test checks, so the other tests can open
// them without having to create anything.
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kControl = "SYSTEM\\CurrentControlSet\\Control";

// Each maker gives a registry over one store of its own, and can make the machine's keys
// read-only, as they are for a user who is not an administrator.
class FileRegistryMaker {
public:
    Registry& registry() { return *m_registry; }
    void setMachineWritable(bool writable)
    {
        // The environment is read again here, so the new registry works on the same folder as the
        // old one and finds what was written before. With writable true the options keep their
        // default canWrite; otherwise only the machine's hive file is refused, and the user's
        // stays writable.
        FileRegistry::Options options = FileRegistry::Options::fromEnvironment();
        if (!writable)
            options.canWrite = [](const std::filesystem::path& file) { return file.filename() != "HKEY_LOCAL_MACHINE.reg"; };
        // The old registry is destroyed by this assignment. References from registry() and handles
        // opened earlier must not be used afterwards; callers fetch the registry and open their
        // keys again.
        m_registry = std::make_unique<FileRegistry>(options);
    }

private:
    HiveFolder m_folder; // first: the registry is made inside it
    std::unique_ptr<FileRegistry> m_registry = std::make_unique<FileRegistry>(FileRegistry::Options::fromEnvironment());
};

class InMemoryRegistryMaker {
public:
    Registry& registry() { return m_registry; }
    // The store lives only in this object, so the switch is made in place: a new registry would
    // have lost the values a test wrote before.
    void setMachineWritable(bool writable) { m_registry.setWritable(kHkeyLocalMachine, writable); }

private:
    InMemoryRegistry m_registry;
};

// Each test body is compiled and run once per maker. The base class depends on the template
// parameter, which is why the tests reach its members through this->.
template <typename Maker>
class RegistryContract : public testing::Test {
protected:
    Registry& registry() { return maker.registry(); }

    // A helper that returns a value cannot use ASSERT, so a failed open is recorded here with its
    // path and the test goes on with whatever handle openKey left.
    Handle open(Handle root, const std::string& path, std::uint32_t access = kKeyAllAccess)
    {
        Handle key = 0;
        EXPECT_EQ(registry().openKey(root, path, access, key), kErrorSuccess) << path;
        return key;
    }

    // The data goes in with exactly its own length and no NUL is added. A test that wants the
    // terminator must count it: std::string("1000", 5) is four digits and the NUL, while "1000"
    // alone stores four bytes.
    Status set(Handle key, const std::string& name, std::uint32_t type, const std::string& data)
    {
        return registry().setValue(key, name, type, reinterpret_cast<const std::uint8_t*>(data.data()),
                                   static_cast<std::uint32_t>(data.size()));
    }
    Status setText(Handle key, const std::string& name, const std::string& textWithNul)
    {
        return set(key, name, kRegSz, textWithNul);
    }

    // The value's bytes as the A functions give them, or "<status>" on failure.
    std::string query(Handle key, const std::string& name, std::uint32_t* type = nullptr)
    {
        // Asked without a buffer, queryValue reports only the size. The second call fetches the
        // data, with size going in as the room available and coming out as the bytes written.
        std::uint32_t size = 0;
        Status status = registry().queryValue(key, name, type, nullptr, &size);
        if (status != kErrorSuccess)
            return "<" + std::to_string(status) + ">";
        std::string data(size, '\0');
        status = registry().queryValue(key, name, type, reinterpret_cast<std::uint8_t*>(data.data()), &size);
        if (status != kErrorSuccess)
            return "<" + std::to_string(status) + ">";
        // Cut to the size the second call reported, so that the comparison in a test covers the
        // value's bytes and no padding.
        data.resize(size);
        return data;
    }

    // GoogleTest builds a new fixture for each test, so each one starts with a fresh store and no
    // values from another test.
    Maker maker;
};

using Makers = testing::Types<FileRegistryMaker, InMemoryRegistryMaker>;
TYPED_TEST_SUITE(RegistryContract, Makers);

// The keys exist but hold no values yet: opening succeeds, while a query gives "<2>", the text
// query() makes of kErrorFileNotFound.
TYPED_TEST(RegistryContract, TheKeysEverySystemHasOpenBeforeAnythingIsWritten)
{
    Handle desktop = 0;
    Handle control = 0;
    EXPECT_EQ(this->registry().openKey(kHkeyCurrentUser, kDesktop, kKeyAllAccess, desktop), kErrorSuccess);
    EXPECT_EQ(this->registry().openKey(kHkeyLocalMachine, kControl, kKeyAllAccess, control), kErrorSuccess);
    EXPECT_NE(desktop, 0u);
    EXPECT_NE(control, 0u);
    EXPECT_NE(desktop, control);
    EXPECT_EQ(this->query(desktop, "MenuShowDelay"), "<2>");
}

TYPED_TEST(RegistryContract, AMissingKeyIsNotFoundAndNotCreated)
{
    // A number that is not 0, so that the check below shows the failed open itself cleared the
    // handle.
    Handle key = 12345;
    EXPECT_EQ(this->registry().openKey(kHkeyCurrentUser, "Software\\Nobody", kKeyAllAccess, key), kErrorFileNotFound);
    EXPECT_EQ(key, 0u);
    // A write makes the registry hold something of its own. The missing key must stay missing
    // after it, and the failed opens must not have made "Software", its parent, either.
    ASSERT_EQ(this->setText(this->open(kHkeyCurrentUser, kDesktop), "x", std::string("1", 2)), kErrorSuccess);
    EXPECT_EQ(this->registry().openKey(kHkeyCurrentUser, "Software\\Nobody", kKeyAllAccess, key), kErrorFileNotFound);
    EXPECT_EQ(this->registry().openKey(kHkeyCurrentUser, "Software", kKeyRead, key), kErrorFileNotFound);
}

TYPED_TEST(RegistryContract, StatusesOfEveryOperation)
{
    Registry& registry = this->registry();
    const Handle desktop = this->open(kHkeyCurrentUser, kDesktop);
    ASSERT_EQ(this->setText(desktop, "Text", std::string("1000", 5)), kErrorSuccess);
    // Three more handles to the same key, differing only in rights or in being closed, so a
    // refusal in the table comes from the handle and not from the key or the value.
    const Handle readOnly = this->open(kHkeyCurrentUser, kDesktop, kKeyRead);
    const Handle writeOnly = this->open(kHkeyCurrentUser, kDesktop, kKeySetValue);
    Handle closed = this->open(kHkeyCurrentUser, kDesktop);
    // The variable keeps its number after the close. Cases below open further keys before using it
    // again, so the table also relies on the number not being handed out anew in the meantime.
    ASSERT_EQ(registry.closeKey(closed), kErrorSuccess);

    // Two bytes, against the five that "Text" needs with its NUL.
    std::uint8_t small[2] = {};
    std::uint32_t size = sizeof small;
    std::uint32_t type = 0;
    Handle out = 0;
    const std::uint8_t one[] = {'1', 0};
    // The call is stored and not made yet: it runs in the loop below, so a failure can be reported
    // with the name of its case.
    struct Case {
        const char* what;
        std::function<Status()> call;
        Status expected;
    };
    // The cases run in this order and share out, size and type by reference, so one can leave a
    // changed size for the next. The small-buffer case therefore sets size to 2 itself before it
    // asks. Of the path cases, only a leading backslash is an error; a trailing one, a doubled one
    // and another case of letters all reach the same key.
    const std::vector<Case> cases = {
        {"open under no key", [&] { return registry.openKey(0, kDesktop, kKeyAllAccess, out); }, kErrorInvalidHandle},
        {"open under a closed key", [&] { return registry.openKey(closed, "", kKeyAllAccess, out); }, kErrorInvalidHandle},
        {"open under HKEY_DYN_DATA", [&] { return registry.openKey(kHkeyDynData, "PerfStats", kKeyRead, out); }, kErrorInvalidHandle},
        {"open under HKEY_CLASSES_ROOT", [&] { return registry.openKey(kHkeyClassesRoot, "", kKeyRead, out); }, kErrorInvalidHandle},
        {"open with a leading backslash", [&] { return registry.openKey(kHkeyCurrentUser, "\\Control Panel", kKeyAllAccess, out); }, kErrorBadPathname},
        {"open with a trailing backslash", [&] { return registry.openKey(kHkeyCurrentUser, "Control Panel\\Desktop\\", kKeyAllAccess, out); }, kErrorSuccess},
        {"open in another case", [&] { return registry.openKey(kHkeyCurrentUser, "CONTROL PANEL\\desktop", kKeyAllAccess, out); }, kErrorSuccess},
        {"open with an empty level", [&] { return registry.openKey(kHkeyCurrentUser, "Control Panel\\\\Desktop", kKeyAllAccess, out); }, kErrorSuccess},
        {"open relative to an open key", [&] { return registry.openKey(this->open(kHkeyCurrentUser, "Control Panel"), "Desktop", kKeyAllAccess, out); }, kErrorSuccess},
        {"query a missing value", [&] { return registry.queryValue(desktop, "Nothing", &type, nullptr, &size); }, kErrorFileNotFound},
        {"query into a small buffer", [&] { size = sizeof small; return registry.queryValue(desktop, "Text", &type, small, &size); }, kErrorMoreData},
        {"query data without a size", [&] { return registry.queryValue(desktop, "Text", &type, small, nullptr); }, kErrorInvalidParameter},
        {"query a closed key", [&] { return registry.queryValue(closed, "Text", &type, nullptr, &size); }, kErrorInvalidHandle},
        {"query without the right", [&] { return registry.queryValue(writeOnly, "Text", &type, nullptr, &size); }, kErrorAccessDenied},
        {"query the value in another case", [&] { return registry.queryValue(readOnly, "TEXT", &type, nullptr, &size); }, kErrorSuccess},
        {"set without the right", [&] { return registry.setValue(readOnly, "New", kRegSz, one, 2); }, kErrorAccessDenied},
        {"set a closed key", [&] { return registry.setValue(closed, "New", kRegSz, one, 2); }, kErrorInvalidHandle},
        {"set without data", [&] { return registry.setValue(desktop, "New", kRegSz, nullptr, 2); }, kErrorInvalidParameter},
        {"delete a missing value", [&] { return registry.deleteValue(desktop, "Nothing"); }, kErrorFileNotFound},
        {"delete without the right", [&] { return registry.deleteValue(readOnly, "Text"); }, kErrorAccessDenied},
        {"delete a closed key", [&] { return registry.deleteValue(closed, "Text"); }, kErrorInvalidHandle},
        {"close a closed key", [&] { return registry.closeKey(closed); }, kErrorInvalidHandle},
        {"close no key", [&] { return registry.closeKey(0); }, kErrorInvalidHandle},
        {"close a predefined root", [&] { return registry.closeKey(kHkeyLocalMachine); }, kErrorSuccess},
    };
    // EXPECT and not ASSERT, so one wrong status does not hide the cases after it.
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;

    // The table compares statuses only. This repeats the small-buffer query to look at what it
    // reports: size goes in as 2 and comes out as 5, and the type is given although the data did
    // not fit.
    size = sizeof small;
    EXPECT_EQ(registry.queryValue(desktop, "Text", &type, small, &size), kErrorMoreData);
    EXPECT_EQ(size, 5u); // what the buffer must hold
    EXPECT_EQ(type, kRegSz);
    // The refused writes and deletes of the table aimed at this key too, so the value must still
    // be whole.
    EXPECT_EQ(this->query(desktop, "Text"), std::string("1000", 5)); // nothing changed
}

TYPED_TEST(RegistryContract, ValuesComeBackByteForByteWithTheirType)
{
    // Lengths are given wherever a NUL belongs to the data, since a plain literal would end at the
    // first one. In the text list, 5 counts a, NUL, b, NUL and the closing NUL. The double word is
    // stored low byte first: E8 03 00 00 is 0x3E8, or 1000.
    const struct {
        const char* what;
        std::uint32_t type;
        std::string data;
    } cases[] = {
        {"text with its NUL", kRegSz, std::string("1000", 5)},
        {"text without a NUL", kRegSz, "1000"},
        {"Windows-1252 text with embedded NULs", kRegSz, std::string("\x80 \xE9t\xE9\0x\0", 8)},
        {"bytes the code page leaves undefined", kRegSz, std::string("\x81\x8D\x8F\x90\x9D", 6)},
        {"expandable text", kRegExpandSz, std::string("%A%\0", 4)},
        {"text list", kRegMultiSz, std::string("a\0b\0\0", 5)},
        {"double word", kRegDword, std::string("\xE8\x03\0\0", 4)},
        {"binary", kRegBinary, std::string("\0\xFF\x01", 3)},
        {"empty binary", kRegBinary, ""},
        {"type without a name", 11, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {"no type", kRegNone, "x"},
    };
    const Handle desktop = this->open(kHkeyCurrentUser, kDesktop);
    for (const auto& c : cases) {
        // The description doubles as the value's name, so each case has a value of its own under
        // the one key.
        ASSERT_EQ(this->set(desktop, c.what, c.type, c.data), kErrorSuccess) << c.what;
        // No case uses this type, so a query that left the type unset would be noticed.
        std::uint32_t type = 0xFFFF;
        EXPECT_EQ(this->query(desktop, c.what, &type), c.data) << c.what;
        EXPECT_EQ(type, c.type) << c.what;
    }
}

TYPED_TEST(RegistryContract, NamesMatchWithoutRegardToCaseAndTheDefaultValueHasNone)
{
    const Handle desktop = this->open(kHkeyCurrentUser, kDesktop);
    // In Windows-1252 these letters lie above ASCII: é is E9 and É is C9, š is 9A and Š is 8A. The
    // two pairs are 0x20 and 0x10 apart, so neither folding ASCII alone nor one fixed offset would
    // match both.
    ASSERT_EQ(this->setText(desktop, "Cl\xE9 \x9A", std::string("1", 2)), kErrorSuccess); // Clé š
    EXPECT_EQ(this->query(desktop, "CL\xC9 \x8A"), std::string("1", 2));                  // CLÉ Š
    ASSERT_EQ(this->setText(desktop, "CL\xC9 \x8A", std::string("2", 2)), kErrorSuccess);
    EXPECT_EQ(this->query(desktop, "cl\xE9 \x9A"), std::string("2", 2)); // one value, replaced
    // Only case is ignored, not accents: e is not é, so this is another name and has no value.
    EXPECT_EQ(this->query(desktop, "Cle \x9A"), "<2>");

    // The empty name is the key's default value. The 8 counts the seven letters and the NUL.
    ASSERT_EQ(this->setText(desktop, "", std::string("default", 8)), kErrorSuccess);
    EXPECT_EQ(this->query(desktop, ""), std::string("default", 8));
    // The name passed is a NUL followed by seven letters. It ends at once, so it is the empty name
    // again.
    EXPECT_EQ(this->query(desktop, std::string("\0ignored", 8)), std::string("default", 8)); // a name ends at its NUL
}

TYPED_TEST(RegistryContract, EveryHandleOfAKeySeesWhatAnotherWroteOrDeleted)
{
    // Two handles from separate opens, the second spelled in another case. What is written through
    // one must be read through the other, which fails if a handle keeps its own copy of the
    // values.
    const Handle mine = this->open(kHkeyCurrentUser, kDesktop);
    const Handle theirs = this->open(kHkeyCurrentUser, "control panel\\DESKTOP");
    ASSERT_EQ(this->setText(mine, "v", std::string("1", 2)), kErrorSuccess);
    EXPECT_EQ(this->query(theirs, "v"), std::string("1", 2));
    ASSERT_EQ(this->registry().deleteValue(theirs, "V"), kErrorSuccess);
    EXPECT_EQ(this->query(mine, "v"), "<2>");
    // The value went through the other handle, so there is nothing left to delete here.
    EXPECT_EQ(this->registry().deleteValue(mine, "v"), kErrorFileNotFound);
    // The user's and the machine's keys are apart.
    ASSERT_EQ(this->setText(this->open(kHkeyLocalMachine, kControl), "v", std::string("m", 2)), kErrorSuccess);
    // The machine's key now has a "v", but the user's was deleted above and must not find it.
    EXPECT_EQ(this->query(mine, "v"), "<2>");
}

TYPED_TEST(RegistryContract, WithoutTheRightToWriteTheMachinesKeysTheyOpenOnlyForReading)
{
    // Written while the machine's keys are still writable, so there is a value to read, and to
    // fail to delete, once they are not.
    ASSERT_EQ(this->setText(this->open(kHkeyLocalMachine, kControl), "WaitToKillServiceTimeout", std::string("20000", 6)),
              kErrorSuccess);
    // This comes before the reference is taken and the keys are opened, because the maker over
    // hive files puts a new registry in place of the old one.
    this->maker.setMachineWritable(false);

    Registry& registry = this->registry();
    // Again a number that is not 0, to show that a refused open clears it.
    Handle key = 99;
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kControl, kKeyAllAccess, key), kErrorAccessDenied);
    EXPECT_EQ(key, 0u);
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kControl, kGenericWrite, key), kErrorAccessDenied);
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kControl, kKeyRead, key), kErrorSuccess);
    EXPECT_EQ(this->query(key, "WaitToKillServiceTimeout"), std::string("20000", 6));
    // Maximum allowed asks for whatever rights can be had, so the open succeeds where full access
    // was refused. The handle then reads but neither sets nor deletes.
    EXPECT_EQ(registry.openKey(kHkeyLocalMachine, kControl, kMaximumAllowed, key), kErrorSuccess);
    EXPECT_EQ(this->setText(key, "x", std::string("1", 2)), kErrorAccessDenied);
    // The predefined root is used as a key directly, without an open, so the refusal must also be
    // made when writing and not just when opening.
    EXPECT_EQ(this->setText(kHkeyLocalMachine, "x", std::string("1", 2)), kErrorAccessDenied);
    EXPECT_EQ(registry.deleteValue(key, "WaitToKillServiceTimeout"), kErrorAccessDenied);
    EXPECT_EQ(this->query(key, "WaitToKillServiceTimeout"), std::string("20000", 6));

    // The user's keys are not affected by the limit on the machine's.
    EXPECT_EQ(this->setText(this->open(kHkeyCurrentUser, kDesktop), "x", std::string("1", 2)), kErrorSuccess);
}

} // namespace
} // namespace platform::registry
