// What the Windows desktop adds to the contract every Desktop keeps: where its settings and
// Run values go and how they read back, the lock's name taken by something else, the
// shell's answers, and what emptying the clipboard and the recent list leaves. Settings
// and Run values go to scratch keys; the clipboard and the recent list are those of the
// user the tests run as (under Wine, of the build's own prefix).

#include "ScratchRegistryKey.h"
#include "platform/win32/Win32Desktop.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kApplication = "Pelmar Free";
// The same path as the narrow one below, used to build the expected registry bytes; the two must
// change together.
constexpr const wchar_t* kProgramW = L"C:\\Program Files\\Pelmar Free\\pelmar-free.exe";
constexpr const char* kProgram = "C:\\Program Files\\Pelmar Free\\pelmar-free.exe";

// A value exactly as the registry stores it, so the tests can check its type and bytes without
// going through the desktop's own reading.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Gives nothing when the key or the value is missing, which the tests also use to show that a
// value was not written or was removed.
std::optional<RawValue> rawValue(const std::string& keyPath, const wchar_t* name)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    RawValue value;
    DWORD size = 0;
    // Asked without a buffer, the call gives only the type and the size in bytes; the second call
    // then fills a buffer of that size.
    LONG status = ::RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.data.resize(size);
        status = ::RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size);
    }
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
}

// Writes past the desktop, as another program or a user would. It returns void because ASSERT_EQ
// needs that, and a failed assertion leaves only this helper, not the test that called it.
void setRawValue(const std::string& keyPath, const wchar_t* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    // Creates the key along with any parents it lacks, or opens it if it is already there, so a
    // test can call this repeatedly.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(::RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    ::RegCloseKey(key);
}

// A text value's bytes: the UTF-16 units and their NUL.
std::vector<BYTE> textBytes(const std::wstring& text)
{
    // The size is in bytes: two letters and the NUL make 3 units of 2 bytes, so 6.
    std::vector<BYTE> bytes((text.size() + 1) * sizeof(wchar_t));
    std::memcpy(bytes.data(), text.c_str(), bytes.size());
    return bytes;
}

class Win32DesktopTest : public testing::Test {
protected:
    // Both keys lie under the one scratch key, so its removal takes them both.
    std::string settingsKey() const { return scratch.path() + "\\Settings"; }
    std::string runKey() const { return scratch.path() + "\\Run"; }

    ScratchRegistryKey scratch; // first: the desktop stands on it
    // The two calls read the scratch key's path, so it must be built already. Members are
    // destroyed in reverse, so the desktop is gone before the key is removed.
    Win32Desktop desktop{settingsKey(), runKey()};
};

TEST_F(Win32DesktopTest, ASettingIsATextValueInTheSectionsKeyOfTheApplication)
{
    desktop.writeSetting(kApplication, "FILES", "LNG", "C:\\Pelmar Free\\Lang\\Español.lng");
    const auto value = rawValue(settingsKey() + "\\Pelmar Free\\FILES", L"LNG");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    // The ñ is handed over in narrow text and must be stored as the single UTF-16 unit 00F1, not
    // as one unit for each of its bytes.
    EXPECT_EQ(value->data, textBytes(L"C:\\Pelmar Free\\Lang\\Espa\u00F1ol.lng"));
}

TEST_F(Win32DesktopTest, AValueLeftByHandReadsAsFarAsItIsAText)
{
    const DWORD number = 7;
    const struct {
        const char* name;
        DWORD type;
        // Spelled out byte by byte, low byte first, since a text helper would always add the NUL
        // that some cases leave out.
        std::vector<BYTE> data;
        std::string expected;
    } cases[] = {
        {"a text without its NUL", REG_SZ, {'a', 0, 'b', 0}, "ab"},
        {"a text up to its first NUL", REG_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0}, "a"},
        {"an empty text", REG_SZ, {}, ""},
        {"a number is no text", REG_DWORD, {BYTE(number), 0, 0, 0}, "the default"},
        {"bytes are no text", REG_BINARY, {'a', 0, 0, 0}, "the default"},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same value, its type included, so nothing of the case before
        // remains.
        setRawValue(settingsKey() + "\\Pelmar Free\\FILES", L"LNG", c.type, c.data.data(),
                    static_cast<DWORD>(c.data.size()));
        // An empty text is still a text and reads as "", while a value of another type gives the
        // default.
        EXPECT_EQ(desktop.readSetting(kApplication, "FILES", "LNG", "the default"), c.expected) << c.name;
    }
}

TEST_F(Win32DesktopTest, StartAtLoginIsTheQuotedProgramUnderTheApplicationsNameAndTouchesNoOtherValue)
{
    const std::wstring other = L"C:\\Other\\other.exe";
    // A neighbour in the same key, which neither switching on nor switching off may disturb. The
    // size counts the NUL, in bytes.
    setRawValue(runKey(), L"Other", REG_SZ, other.c_str(), static_cast<DWORD>((other.size() + 1) * sizeof(wchar_t)));

    const DesktopOutcome set = desktop.setLaunchAtLogin(true, kApplication, kProgram);
    EXPECT_TRUE(set.ok()) << set.detail;
    EXPECT_EQ(set.location, "HKEY_CURRENT_USER\\" + runKey() + "\\Pelmar Free");
    const auto value = rawValue(runKey(), L"Pelmar Free");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, static_cast<DWORD>(REG_SZ));
    // The quotes keep the path in one piece: it contains spaces, and without them the command line
    // could be cut after "C:\Program".
    EXPECT_EQ(value->data, textBytes(L"\"" + std::wstring(kProgramW) + L"\""));

    EXPECT_TRUE(desktop.setLaunchAtLogin(false, kApplication, kProgram).ok());
    // Switching off removes the value itself and doesn't leave an empty one behind.
    EXPECT_FALSE(rawValue(runKey(), L"Pelmar Free"));
    EXPECT_TRUE(rawValue(runKey(), L"Other"));
}

TEST_F(Win32DesktopTest, AProgramPathThatCannotStandQuotedInTheRunKeyIsRefused)
{
    // A bare file name, a path without a drive, and a path with quotes inside, which would end the
    // quoted part early and turn the rest into further text of the command.
    for (const char* program : {"pelmar-free.exe", "\\Pelmar Free\\pelmar-free.exe",
                                "C:\\Pelmar\" & C:\\Windows\\calc.exe & \"x.exe"}) {
        EXPECT_EQ(desktop.setLaunchAtLogin(true, kApplication, program).status, DesktopOutcome::Status::NotWritable)
            << program;
        // A refusal must come before anything is written.
        EXPECT_FALSE(rawValue(runKey(), L"Pelmar Free")) << program;
    }
}

TEST_F(Win32DesktopTest, AnotherKindOfObjectAtTheLocksNameMakesNoLock)
{
    // The process number keeps test programs that run side by side from meeting at the same name.
    const std::string application = "Pelmar Lock Squatted " + std::to_string(::GetCurrentProcessId());
    const std::string name = Win32Desktop::instanceLockName(application);
    // Events and mutexes share one space of names, so while this event lives no mutex can be made
    // under its name.
    const HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(desktop.acquireInstanceLock(application), InstanceLock::Unavailable);
    ::CloseHandle(event);
    // Once the event is closed the name is free again, and the same desktop can still take it: the
    // failed try must not have left a lasting state.
    EXPECT_EQ(desktop.acquireInstanceLock(application), InstanceLock::Acquired);
}

TEST_F(Win32DesktopTest, ALockThisUserMayNotOpenIsHeldByACopyRunWithOtherRights)
{
    const std::string application = "Pelmar Lock Guarded " + std::to_string(::GetCurrentProcessId());
    // A list with no entries grants nobody access. That differs from having no list at all, which
    // would grant it to everyone.
    ACL noAccess;
    ASSERT_TRUE(::InitializeAcl(&noAccess, sizeof noAccess, ACL_REVISION));
    SECURITY_DESCRIPTOR descriptor;
    ASSERT_TRUE(::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
    // The first TRUE says that a list is present; without it the system would ignore the empty
    // list.
    ASSERT_TRUE(::SetSecurityDescriptorDacl(&descriptor, TRUE, &noAccess, FALSE));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    const std::string name = Win32Desktop::instanceLockName(application);
    const HANDLE guarded = ::CreateMutexA(&attributes, FALSE, name.c_str());
    ASSERT_NE(guarded, nullptr);
    // Tries the plain way first, to learn whether this system enforces the list at all. The error
    // is read at once, before another call can change it.
    const HANDLE probe = ::CreateMutexA(nullptr, FALSE, name.c_str());
    const DWORD probeError = ::GetLastError();
    if (probe) {
        ::CloseHandle(probe);
        ::CloseHandle(guarded);
        GTEST_SKIP() << "this system opens a mutex whose access list grants nothing";
    }
    // Access denied proves that the mutex exists but can't be opened, which is the state the
    // desktop has to recognise.
    ASSERT_EQ(probeError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Being refused is taken as a sign of a running copy, not as a lock that can't be had.
    EXPECT_EQ(desktop.acquireInstanceLock(application), InstanceLock::HeldElsewhere);
    ::CloseHandle(guarded);
}

// A second start in a process of its own: this test program run again for the test below
// alone, with the application's name in its environment; its exit status says whether the
// copy that runs was asked to show its window.
constexpr const char* kSecondStartVariable = "PELMAR_SECOND_START";
constexpr int kAskedStatus = 0;
// Differs from the 1 that a failed test run ends with, so a broken second start isn't mistaken for
// an honest "not asked".
constexpr int kNotAskedStatus = 3;

TEST(Win32DesktopSecondStart, AsksTheCopyThatRunsToShowItsWindow)
{
    char application[256];
    const DWORD length = ::GetEnvironmentVariableA(kSecondStartVariable, application, sizeof application);
    // The call gives 0 when the variable isn't set, as in an ordinary run of the tests, and the
    // size needed when the buffer is too small. In both cases there is no name to work with.
    if (length == 0 || length >= sizeof application)
        GTEST_SKIP() << "the second start of the show-request tests";
    Win32Desktop desktop;
    // The second start goes the way a real one does: it tries the lock, finds it held, and only
    // then asks the holder.
    ASSERT_EQ(desktop.acquireInstanceLock(application), InstanceLock::HeldElsewhere);
    // Leaves at once, so the status carries the answer and not the test framework's own result.
    std::exit(desktop.askHolderToShow(application) ? kAskedStatus : kNotAskedStatus);
}

// The exit status of a second start of `application`, this thread's messages handled
// meanwhile (the request comes to its window); STILL_ACTIVE for one that did not end.
DWORD secondStart(const std::string& application)
{
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the length it wrote, and the string is cut to that.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    // Kept in a string of its own because CreateProcessW may write into the command line it is
    // given. The filter limits the new process to the one test meant for it.
    std::wstring command = L"\"" + path + L"\" --gtest_filter=Win32DesktopSecondStart.*";
    ::SetEnvironmentVariableA(kSecondStartVariable, application.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // With no environment given, the new process inherits this one's, including the variable just
    // set. It is removed right afterwards so that it lasts for this start only.
    const BOOL started =
        ::CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    ::SetEnvironmentVariableA(kSecondStartVariable, nullptr);
    if (!started)
        return STILL_ACTIVE;
    ::CloseHandle(process.hThread);
    // The result WAIT_OBJECT_0 + 1 means that messages have arrived, and the loop handles them and
    // waits on. The end of the process, a timeout or an error leaves the loop. The 30 seconds
    // apply to each wait, not to the whole.
    while (::MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        // Takes all waiting messages, because the next wait wakes only for input that is new since
        // the queue was last looked at. Messages sent from another process are also delivered
        // during this call.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    }
    DWORD status = STILL_ACTIVE;
    ::GetExitCodeProcess(process.hProcess, &status);
    // A process that hangs is ended, so it doesn't outlive the test. The status was read before
    // that, so the caller still gets STILL_ACTIVE and its comparison fails.
    if (status == STILL_ACTIVE)
        ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hProcess);
    return status;
}

LRESULT CALLBACK holderWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is null until the Holder sets it after creating the window, so the messages sent
    // during creation go to the default handling. So does a message the desktop gives no answer
    // to.
    if (auto* desktop = reinterpret_cast<Win32Desktop*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
        if (const auto answer = desktop->answerShowRequest(message))
            return *answer;
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// The copy that holds the lock, with a window of the main window's class that hands its
// messages to its desktop, as the main window does; the requests it heard.
struct Holder {
    explicit Holder(const std::string& application)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = holderWindowProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        // A second start looks for the running copy through its window, so the class has to be the
        // real one. When an earlier Holder has already registered it, this registration fails and
        // the existing class, with the same procedure, is used.
        windowClass.lpszClassName = Win32Desktop::kMainWindowClass;
        ::RegisterClassExW(&windowClass);
        locked = desktop.acquireInstanceLock(application);
        // The window is never made visible; it only has to exist and receive messages.
        window = ::CreateWindowExW(0, Win32Desktop::kMainWindowClass, L"Pelmar Free", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                                   100, nullptr, nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&desktop));
    }
    // The body runs before the members are destroyed, so the window is gone before the desktop it
    // points to.
    ~Holder() { ::DestroyWindow(window); }
    Win32Desktop desktop;
    InstanceLock locked = InstanceLock::Unavailable;
    HWND window = nullptr;
    std::vector<std::string> requests;
};

TEST(Win32DesktopShowRequest, ASecondStartAsksTheCopyThatHoldsTheLockToShowItsWindow)
{
    const std::string application = "Pelmar Show " + std::to_string(::GetCurrentProcessId());
    // The window belongs to this thread, which must therefore be the one that handles messages
    // while the second start runs.
    Holder holder(application);
    ASSERT_EQ(holder.locked, InstanceLock::Acquired);
    ASSERT_NE(holder.window, nullptr);
    // Until this is set the copy counts as not hearing requests. The callback runs on this thread,
    // inside secondStart's message loop, so the list needs no lock.
    holder.desktop.onShowRequested([&](const std::string& activation) { holder.requests.push_back(activation); });
    EXPECT_EQ(secondStart(application), static_cast<DWORD>(kAskedStatus));
    // Comparing the whole list also shows that the request came exactly once.
    EXPECT_EQ(holder.requests, std::vector<std::string>{""}); // Windows has no activation token
}

// A copy that no longer hears the requests (it is ending), a main window of this process
// (the second start's own) and the main window of another application's lock do not count.
TEST(Win32DesktopShowRequest, OnlyAnotherProcessThatHearsTheRequestsOfItsOwnLockIsAsked)
{
    const std::string application = "Pelmar Show Deaf " + std::to_string(::GetCurrentProcessId());
    Holder holder(application);
    ASSERT_EQ(holder.locked, InstanceLock::Acquired);
    // Lock and window are both there, but no callback has been set yet, so there is nobody to ask.
    EXPECT_EQ(secondStart(application), static_cast<DWORD>(kNotAskedStatus));

    // From here on the copy does hear requests, so the refusals below must have other reasons.
    holder.desktop.onShowRequested([&](const std::string& activation) { holder.requests.push_back(activation); });
    Win32Desktop sameProcess;
    // The only window to be found belongs to the process that is asking.
    EXPECT_FALSE(sameProcess.askHolderToShow(application));
    Win32Desktop other;
    const std::string otherApplication = application + " other";
    // This process now holds a second lock, but the only main window belongs to the first. A
    // search by window class alone would find it and ask the wrong copy.
    ASSERT_EQ(other.acquireInstanceLock(otherApplication), InstanceLock::Acquired);
    EXPECT_EQ(secondStart(otherApplication), static_cast<DWORD>(kNotAskedStatus));
    // The callback was set for the last two cases, so an empty list shows that neither request
    // reached it.
    EXPECT_TRUE(holder.requests.empty());
}

TEST_F(Win32DesktopTest, NothingOpensWhatIsNotThereOrHasNoKind)
{
    TempFolder folder;
    writeBytes(folder / "no-kind.pelmar-unknown-kind", "x");
    const std::string missing = (folder / "Hlp.chm").string();
    // A missing file, a folder, a file of unregistered kind, a name without a folder, and an
    // unregistered scheme: each must be refused for its own reason.
    for (const std::string& target :
         {missing, folder.path().string(), (folder / "no-kind.pelmar-unknown-kind").string(), std::string("Hlp.chm"),
          std::string("pelmar-no-such-scheme:anything")}) {
        EXPECT_FALSE(desktop.canOpen(target)) << target;
    }
    // Only targets that can't be opened are really tried, so the test starts no program.
    EXPECT_FALSE(desktop.shellOpen(missing));
    EXPECT_FALSE(desktop.shellOpen("pelmar-no-such-scheme:anything"));
}

TEST_F(Win32DesktopTest, AHelpFileAWebAddressAndAMailAddressHaveSomethingThatOpensThem)
{
    TempFolder folder;
    writeBytes(folder / "Hlp.chm", "x");
    // Only asks whether something would open them and opens nothing. The result depends on what
    // the system has registered for these kinds.
    for (const std::string& target :
         {(folder / "Hlp.chm").string(), std::string("https://example.org/"), std::string("mailto:someone@example.org")})
        EXPECT_TRUE(desktop.canOpen(target)) << target;
}

TEST_F(Win32DesktopTest, TheClipboardIsLeftEmpty)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const wchar_t text[] = L"a password";
    // The clipboard takes only movable memory. Once SetClipboardData succeeds the system owns the
    // block, so it isn't freed here.
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    std::memcpy(::GlobalLock(memory), text, sizeof text);
    ::GlobalUnlock(memory);
    EXPECT_NE(::SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    ::CloseClipboard();
    // Without this check, a clipboard that never received the text would pass the test below.
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));

    EXPECT_TRUE(desktop.clearClipboard());
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    // Covers more than the text format placed above: no other format may remain either, including
    // those Windows derives from it.
    EXPECT_EQ(::CountClipboardFormats(), 0);
}

TEST_F(Win32DesktopTest, EmptyingTheRecentListRemovesItsShortcutsAndNothingElse)
{
    TempFolder folder;
    const fs::path document = folder / "report.txt";
    writeBytes(document, "kept");
    // Gives the folder's place without emptying it, so the test can put its files there first.
    const DesktopOutcome check = desktop.checkRecentDocuments();
    ASSERT_TRUE(check.ok());
    // The location is UTF-8. Going through u8string says so, as a path built from a plain string
    // would be read in the system's code page.
    const fs::path recent = fs::path(std::u8string(check.location.begin(), check.location.end()));
    fs::create_directories(recent);
    const std::string mark = "pelmar-test-" + std::to_string(::GetCurrentProcessId());
    // The ending is in capitals on purpose: shortcuts must be recognised whatever the case of
    // their ending.
    const fs::path shortcut = recent / (mark + ".LNK");
    const fs::path other = recent / (mark + ".txt");
    writeBytes(shortcut, "a shortcut to " + document.string());
    writeBytes(other, "no shortcut");

    const DesktopOutcome cleared = desktop.clearRecentDocuments();
    EXPECT_TRUE(cleared.ok()) << cleared.detail;
    EXPECT_EQ(cleared.location, check.location);
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_EQ(readBytes(other), "no shortcut");
    // The shortcut goes, but the document it speaks of stays untouched.
    EXPECT_EQ(readBytes(document), "kept");
    // The clearing leaves this file alone by design, so the test has to remove it from the user's
    // real folder itself.
    fs::remove(other);
}

} // namespace
} // namespace platform
