#include "Win32Desktop.h"

#include "platform/DebugLog.h"
#include "platform/file/FileAccess.h"
#include "platform/file/TemporaryName.h"
#include "text/Utf16.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kClipboardAttempts = 5;      // another program may hold the clipboard open a moment
constexpr DWORD kClipboardRetryMs = 20;
constexpr int kAdapterListAttempts = 3;    // the list may grow between the size asked and the call
constexpr ULONG kAdapterListFirstSize = 16 * 1024;

std::wstring wide(std::string_view utf8)
{
    const std::u16string units = text::utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string narrow(std::wstring_view units)
{
    return text::utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

fs::path pathOf(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

void log(const std::string& message)
{
    debugLog(LogChannel::Desktop, message);
}

// An open registry key, closed at the end of its scope.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (m_key)
            ::RegCloseKey(m_key);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    LONG open(const std::string& path, REGSAM access)
    {
        return ::RegOpenKeyExW(HKEY_CURRENT_USER, wide(path).c_str(), 0, access, &m_key);
    }
    LONG create(const std::string& path)
    {
        return ::RegCreateKeyExW(HKEY_CURRENT_USER, wide(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_SET_VALUE, nullptr, &m_key, nullptr);
    }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

// A text value up to its first NUL (a hand-made one may have none), or nothing when it is
// missing or not a text.
std::optional<std::wstring> readText(const std::string& keyPath, const std::string& name)
{
    Key key;
    if (key.open(keyPath, KEY_QUERY_VALUE) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring valueName = wide(name);
    std::vector<wchar_t> buffer(256);
    for (;;) {
        DWORD type = 0;
        DWORD bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LONG status = ::RegQueryValueExW(key.get(), valueName.c_str(), nullptr, &type,
                                               reinterpret_cast<BYTE*>(buffer.data()), &bytes);
        if (status == ERROR_MORE_DATA) {
            buffer.resize(bytes / sizeof(wchar_t) + 1);
            continue;
        }
        if (status != ERROR_SUCCESS || type != REG_SZ)
            return std::nullopt;
        const std::wstring_view value(buffer.data(), bytes / sizeof(wchar_t));
        return std::wstring(value.substr(0, value.find(L'\0')));
    }
}

LONG writeText(const std::string& keyPath, const std::string& name, const std::wstring& value)
{
    Key key;
    if (const LONG status = key.create(keyPath); status != ERROR_SUCCESS)
        return status;
    return ::RegSetValueExW(key.get(), wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::string errorDetail(const char* call, LONG status)
{
    return std::string(call) + ": error " + std::to_string(status);
}

DesktopOutcome outcome(DesktopOutcome::Status status, std::string location, std::string detail = {})
{
    return {status, std::move(location), std::move(detail)};
}

// The shell calls below may hand work to COM objects: COM is made ready on this thread for
// the call, unless the thread has it already in another mode.
class ComScope {
public:
    ComScope() : m_status(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_status))
            ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_status;
};

// The scheme of an address ("https", "mailto"), or nothing: letters, digits, "+", "-" and
// "." after a letter, before the colon. One letter is a drive, not a scheme.
std::optional<std::string> schemeOf(std::string_view target)
{
    const auto colon = target.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return std::nullopt;
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(target[0]))
        return std::nullopt;
    for (const char c : target.substr(0, colon)) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return std::string(target.substr(0, colon));
}

// Whether the association (".chm", "https") has something that runs its "open" verb: a
// command line, or a handler class that runs it in another way.
bool hasOpenHandler(const std::wstring& association)
{
    for (const ASSOCSTR what : {ASSOCSTR_COMMAND, ASSOCSTR_DELEGATEEXECUTE}) {
        DWORD length = 0;
        const HRESULT status =
            ::AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, what, association.c_str(), L"open", nullptr, &length);
        if ((status == S_OK || status == S_FALSE) && length > 1)
            return true;
    }
    return false;
}

std::optional<fs::path> recentFolder()
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::nullopt;
    return fs::path(folder);
}

bool isShortcut(const fs::path& name)
{
    const std::wstring extension = name.extension().wstring();
    return ::CompareStringOrdinal(extension.c_str(), -1, L".lnk", -1, TRUE) == CSTR_EQUAL;
}

// Removes the shortcuts the list is made of, in the Recent folder itself: files and links
// named *.lnk, never what they lead to. How many could not be removed, or nothing when the
// folder cannot be read.
std::optional<std::size_t> removeShortcutsIn(const fs::path& folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return ec == std::errc::no_such_file_or_directory ? std::optional<std::size_t>(0) : std::nullopt;
    std::size_t left = 0;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        std::error_code entryError;
        const fs::file_type type = it->symlink_status(entryError).type();
        if (entryError || !isShortcut(it->path()) || (type != fs::file_type::regular && type != fs::file_type::symlink))
            continue;
        if (!fs::remove(it->path(), entryError) && entryError)
            ++left;
    }
    if (ec)
        return std::nullopt;
    return left;
}

} // namespace

Win32Desktop::Win32Desktop(std::string settingsKey, std::string runKey)
    : m_settingsKey(std::move(settingsKey)), m_runKey(std::move(runKey))
{
}

Win32Desktop::~Win32Desktop()
{
    releaseInstanceLock();
}

void Win32Desktop::releaseInstanceLock()
{
    if (m_instanceMutex)
        ::CloseHandle(std::exchange(m_instanceMutex, nullptr));
}

std::string Win32Desktop::readSetting(const std::string& application, const std::string& section,
                                      const std::string& key, const std::string& defaultValue)
{
    const std::optional<std::wstring> value = readText(m_settingsKey + '\\' + application + '\\' + section, key);
    return value ? narrow(*value) : defaultValue;
}

DesktopOutcome Win32Desktop::writeSetting(const std::string& application, const std::string& section,
                                          const std::string& key, const std::string& value)
{
    const std::string keyPath = m_settingsKey + '\\' + application + '\\' + section;
    const LONG status = writeText(keyPath, key, wide(value));
    if (status == ERROR_SUCCESS)
        return {};
    const std::string detail = errorDetail("RegSetValueExW", status);
    log("setting " + keyPath + "\\" + key + " not written: " + detail);
    return {DesktopOutcome::Status::NotWritable, "HKEY_CURRENT_USER\\" + keyPath, detail};
}

std::string Win32Desktop::instanceLockName(const std::string& application)
{
    return "Local\\" + application + ".instance";
}

InstanceLock Win32Desktop::acquireInstanceLock(const std::string& application)
{
    if (m_instanceMutex)
        return InstanceLock::Acquired;
    const std::string name = instanceLockName(application);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, wide(name).c_str());
    const DWORD error = ::GetLastError();
    if (mutex && error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return InstanceLock::HeldElsewhere;
    }
    if (mutex) {
        m_instanceMutex = mutex;
        m_showMessage = showRequestMessage(application);
        return InstanceLock::Acquired;
    }
    // Made by a copy run as administrator (or by another user in this session): it runs.
    if (error == ERROR_ACCESS_DENIED)
        return InstanceLock::HeldElsewhere;
    log("the lock " + name + " cannot be made: error " + std::to_string(error));
    return InstanceLock::Unavailable;
}

unsigned Win32Desktop::showRequestMessage(const std::string& application)
{
    return ::RegisterWindowMessageW(wide("Pelmar.Show." + application).c_str());
}

bool Win32Desktop::askHolderToShow(const std::string& application)
{
    const UINT message = showRequestMessage(application);
    if (message == 0)
        return false;
    // The top-level windows of the main window's class, listed at once (a window closing
    // meanwhile does not end the list). The second start's own main window has the class
    // too: only other processes are asked. A copy that does not answer in time is not there.
    std::vector<HWND> windows;
    ::EnumWindows(
        [](HWND window, LPARAM list) {
            wchar_t name[64] = {};
            if (::GetClassNameW(window, name, 64) > 0 && std::wstring_view(name) == kMainWindowClass)
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    constexpr UINT kAnswerMs = 5000;
    for (const HWND window : windows) {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == 0 || process == ::GetCurrentProcessId())
            continue;
        ::AllowSetForegroundWindow(process);
        DWORD_PTR answer = 0;
        if (::SendMessageTimeoutW(window, message, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs, &answer)
            && static_cast<std::intptr_t>(answer) == kShowAnswer)
            return true;
    }
    return false;
}

void Win32Desktop::onShowRequested(std::function<void(const std::string& activation)> show)
{
    m_show = std::move(show);
}

std::optional<std::intptr_t> Win32Desktop::answerShowRequest(unsigned message)
{
    if (m_showMessage == 0 || message != m_showMessage)
        return std::nullopt;
    if (!m_show)
        return 0;
    m_show({});
    return kShowAnswer;
}

std::string Win32Desktop::localHostName()
{
    std::vector<wchar_t> name(256);
    DWORD size = static_cast<DWORD>(name.size());
    if (::GetComputerNameExW(ComputerNameDnsHostname, name.data(), &size) && size > 0)
        return narrow(std::wstring_view(name.data(), size));
    size = static_cast<DWORD>(name.size());
    if (::GetComputerNameW(name.data(), &size) && size > 0)
        return narrow(std::wstring_view(name.data(), size));
    return "localhost";
}

std::string Win32Desktop::localHostAddress()
{
    constexpr ULONG kFlags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    ULONG size = kAdapterListFirstSize;
    std::vector<unsigned char> buffer;
    ULONG status = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < kAdapterListAttempts && status == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        status = ::GetAdaptersAddresses(AF_INET, kFlags, nullptr,
                                        reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    if (status != ERROR_SUCCESS) {
        log("no adapter list: GetAdaptersAddresses error " + std::to_string(status));
        return "127.0.0.1";
    }
    for (auto* adapter = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter; adapter = adapter->Next) {
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        for (auto* unicast = adapter->FirstUnicastAddress; unicast; unicast = unicast->Next) {
            const sockaddr* address = unicast->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET)
                continue;
            const auto* octets = reinterpret_cast<const unsigned char*>(
                &reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
            if (octets[0] == 127)
                continue;
            return std::to_string(octets[0]) + '.' + std::to_string(octets[1]) + '.' + std::to_string(octets[2]) + '.'
                + std::to_string(octets[3]);
        }
    }
    return "127.0.0.1";
}

std::uint32_t Win32Desktop::sysColor(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return 0;
    return static_cast<std::uint32_t>(::GetSysColor(index));
}

bool Win32Desktop::shellOpen(const std::string& target)
{
    const ComScope com;
    const HINSTANCE result = ::ShellExecuteW(nullptr, L"open", wide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Above 32 a program was started; the rest are error codes.
    const auto code = reinterpret_cast<INT_PTR>(result);
    if (code <= 32)
        log("nothing opens " + target + ": ShellExecuteW error " + std::to_string(code));
    return code > 32;
}

bool Win32Desktop::canOpen(const std::string& target)
{
    const fs::path path = pathOf(target);
    if (path.is_absolute()) {
        // A device or a pipe would stall whatever program opened it; the kind is the name's.
        if (!file::isRegularFile(path) || !path.has_extension())
            return false;
        return hasOpenHandler(path.extension().wstring());
    }
    const std::optional<std::string> scheme = schemeOf(target);
    return scheme && hasOpenHandler(wide(*scheme));
}

DesktopOutcome Win32Desktop::setLaunchAtLogin(bool launch, const std::string& application, const std::string& program)
{
    const std::string location = "HKEY_CURRENT_USER\\" + m_runKey + '\\' + application;
    if (!launch) {
        Key key;
        const LONG opened = key.open(m_runKey, KEY_SET_VALUE);
        if (opened == ERROR_FILE_NOT_FOUND)
            return outcome(DesktopOutcome::Status::Done, location);
        if (opened != ERROR_SUCCESS)
            return outcome(DesktopOutcome::Status::NotWritable, location, errorDetail("RegOpenKeyExW", opened));
        const LONG deleted = ::RegDeleteValueW(key.get(), wide(application).c_str());
        if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND)
            return outcome(DesktopOutcome::Status::NotWritable, location, errorDetail("RegDeleteValueW", deleted));
        return outcome(DesktopOutcome::Status::Done, location);
    }
    // Unquoted, a path with blanks would start "C:\Program.exe" if there were one.
    if (!pathOf(program).is_absolute() || program.find('"') != std::string::npos)
        return outcome(DesktopOutcome::Status::NotWritable, location, "the program's path cannot be written in an entry");
    const LONG written = writeText(m_runKey, application, L"\"" + wide(program) + L"\"");
    if (written != ERROR_SUCCESS)
        return outcome(DesktopOutcome::Status::NotWritable, location, errorDetail("RegSetValueExW", written));
    return outcome(DesktopOutcome::Status::Done, location);
}

bool Win32Desktop::hasClipboard()
{
    // The clipboard belongs to the window station the process runs in.
    return ::GetProcessWindowStation() != nullptr;
}

bool Win32Desktop::clearClipboard()
{
    for (int attempt = 0; attempt < kClipboardAttempts; ++attempt) {
        if (::OpenClipboard(nullptr)) {
            const bool emptied = ::EmptyClipboard();
            ::CloseClipboard();
            return emptied;
        }
        ::Sleep(kClipboardRetryMs);
    }
    log("the clipboard stays open in another program: error " + std::to_string(::GetLastError()));
    return false;
}

DesktopOutcome Win32Desktop::checkRecentDocuments()
{
    const std::optional<fs::path> folder = recentFolder();
    return outcome(DesktopOutcome::Status::Done, folder ? file::utf8Of(*folder) : std::string());
}

DesktopOutcome Win32Desktop::clearRecentDocuments()
{
    {
        const ComScope com;
        ::SHAddToRecentDocs(SHARD_PIDL, nullptr);
    }
    // The shell may empty the folder after the call has returned, and Wine's leaves it as it
    // is: what is left goes now, so the list is empty when the run starts.
    const std::optional<fs::path> folder = recentFolder();
    if (!folder)
        return outcome(DesktopOutcome::Status::Done, {});
    const std::string location = file::utf8Of(*folder);
    const std::optional<std::size_t> left = removeShortcutsIn(*folder);
    if (!left)
        return outcome(DesktopOutcome::Status::NotWritable, location, "the folder cannot be read");
    if (*left > 0)
        return outcome(DesktopOutcome::Status::NotWritable, location, std::to_string(*left) + " shortcuts cannot be removed");
    return outcome(DesktopOutcome::Status::Done, location);
}

std::unique_ptr<Desktop> createNativeDesktop()
{
    return std::make_unique<Win32Desktop>();
}

} // namespace platform
