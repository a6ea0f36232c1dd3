#include "Win32Reclaim.h"

#include "platform/win32/ElevatedActions.h"
#include "text/Utf16.h"

#include <objbase.h>
#include <shellapi.h>
// The K32 functions of kernel32, not psapi.dll.
#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2
#endif
#include <psapi.h>

#include <vector>

namespace platform::win32 {

namespace {

constexpr std::int64_t kBytesPerKiB = 1024;
// An elevated helper that does not end by then is left to itself.
constexpr DWORD kHelperWaitMs = 120000;

std::wstring wide(std::string_view text)
{
    const std::u16string utf16 = text::utf8ToUtf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

std::optional<std::vector<BYTE>> userSid(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool ok = size > 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!ok)
        return std::nullopt;
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    const auto* bytes = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(bytes, bytes + ::GetLengthSid(sid));
}

std::vector<DWORD> processIds()
{
    std::vector<DWORD> ids(1024);
    for (;;) {
        DWORD bytes = 0;
        const auto room = static_cast<DWORD>(ids.size() * sizeof(DWORD));
        if (!::K32EnumProcesses(ids.data(), room, &bytes))
            return {};
        if (bytes < room) {
            ids.resize(bytes / sizeof(DWORD));
            return ids;
        }
        ids.resize(ids.size() * 2);
    }
}

// What one action gave, before it becomes a result.
enum class Outcome { Done, Unsupported, Already, Cancelled, NoHelper, Failed };
struct Step {
    Outcome outcome;
    DWORD error = 0;
};

Step fromHelperCode(DWORD code)
{
    if (code == kHelperDone)
        return {Outcome::Done};
    if (code == kHelperUnsupported)
        return {Outcome::Unsupported};
    return {Outcome::Failed, code};
}

} // namespace

HelperLaunch launchElevated(const std::wstring& helper, std::string_view action)
{
    // The shell may hand the start to COM: this thread needs an apartment of its own.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const std::wstring parameters = wide(action);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"runas";
    info.lpFile = helper.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_HIDE;
    HelperLaunch launch;
    if (!::ShellExecuteExW(&info)) {
        launch.code = ::GetLastError();
    } else if (!info.hProcess) {
        launch.code = ERROR_INVALID_HANDLE;
    } else {
        DWORD code = 0;
        if (::WaitForSingleObject(info.hProcess, kHelperWaitMs) != WAIT_OBJECT_0)
            launch = {true, ERROR_TIMEOUT};
        else if (!::GetExitCodeProcess(info.hProcess, &code))
            launch = {true, ::GetLastError()};
        else
            launch = {true, code};
        ::CloseHandle(info.hProcess);
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return launch;
}

Win32Reclaim::Options Win32Reclaim::besideProgram()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length == 0)
            return {};
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    return {program.substr(0, program.find_last_of(L"\\/") + 1) + kHelperProgram};
}

Win32Reclaim::Win32Reclaim(Options options) : m_options(std::move(options)) {}

ReclaimRun Win32Reclaim::run(std::span<const ReclaimAction> actions) const
{
    ReclaimRun run;
    bool declined = false;
    const auto viaHelper = [&](ReclaimAction action) -> Step {
        if (declined)
            return {Outcome::Cancelled};
        if (m_options.helper.empty() || ::GetFileAttributesW(m_options.helper.c_str()) == INVALID_FILE_ATTRIBUTES)
            return {Outcome::NoHelper};
        const HelperLaunch launch = m_options.launch(m_options.helper, reclaimActionName(action));
        if (launch.ran)
            return fromHelperCode(launch.code);
        if (launch.code == ERROR_CANCELLED) {
            declined = true;
            return {Outcome::Cancelled};
        }
        return {Outcome::Failed, launch.code};
    };
    for (const ReclaimAction action : actions) {
        ReclaimResult result;
        result.action = action;
        result.before = figures().value_or(MemoryFigures{});
        Step step{Outcome::Unsupported};
        switch (action) {
        case ReclaimAction::EmptyWorkingSets:
            step = fromHelperCode(emptyUserWorkingSets());
            break;
        case ReclaimAction::ClearPageFileAtShutdown:
            step = pageFileClearedAtShutdown() ? Step{Outcome::Already} : viaHelper(action);
            break;
        case ReclaimAction::FlushSystemCache:
        case ReclaimAction::PurgeSystemCaches:
            step = viaHelper(action);
            break;
        default: // Linux's
            break;
        }
        result.after = figures().value_or(MemoryFigures{});
        switch (step.outcome) {
        case Outcome::Done:
            result.outcome = ReclaimResult::Outcome::Done;
            break;
        case Outcome::Failed:
            result.outcome = ReclaimResult::Outcome::Failed;
            result.error = static_cast<int>(step.error);
            result.errorText = errorText(step.error);
            break;
        case Outcome::Unsupported:
        case Outcome::Already:
        case Outcome::Cancelled:
        case Outcome::NoHelper:
            result.outcome = ReclaimResult::Outcome::Skipped;
            result.reason = step.outcome == Outcome::Unsupported ? "unsupported"
                            : step.outcome == Outcome::Already   ? "already"
                            : step.outcome == Outcome::Cancelled ? "cancelled"
                                                                 : "no-helper";
            break;
        }
        run.results.push_back(std::move(result));
    }
    return run;
}

std::optional<MemoryFigures> Win32Reclaim::figures()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return std::nullopt;
    MemoryFigures figures;
    figures.memFree = figures.memAvailable = static_cast<std::int64_t>(status.ullAvailPhys) / kBytesPerKiB;
    return figures;
}

unsigned long Win32Reclaim::emptyUserWorkingSets()
{
    const auto mine = userSid(::GetCurrentProcess());
    if (!mine)
        return ::GetLastError();
    const std::vector<DWORD> ids = processIds();
    if (ids.empty())
        return ::GetLastError();
    int emptied = 0;
    DWORD refusal = ERROR_ACCESS_DENIED;
    for (const DWORD id : ids) {
        // Another user's process, or a protected one, does not open: it is not ours to trim.
        const HANDLE process = ::OpenProcess(PROCESS_SET_QUOTA | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (!process)
            continue;
        if (userSid(process) == mine) {
            if (::K32EmptyWorkingSet(process))
                ++emptied;
            else
                refusal = ::GetLastError();
        }
        ::CloseHandle(process);
    }
    return emptied > 0 ? ERROR_SUCCESS : refusal;
}

bool Win32Reclaim::pageFileClearedAtShutdown()
{
    DWORD value = 0;
    DWORD size = sizeof value;
    return ::RegGetValueW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, kClearPageFileValue, RRF_RT_REG_DWORD, nullptr,
                          &value, &size)
               == ERROR_SUCCESS
           && value == 1;
}

std::string Win32Reclaim::errorText(unsigned long error)
{
    wchar_t* message = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::u16string text(message, message + length);
    ::LocalFree(message);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ' || text.back() == u'.'))
        text.pop_back();
    return text::utf16ToUtf8(text);
}

} // namespace platform::win32
