#include "ElevatedActions.h"

#include <winternl.h>

#include <algorithm>
#include <string>

namespace platform::win32 {

namespace {

// The memory-list command of NtSetSystemInformation, which winternl.h leaves out.
constexpr ULONG kSystemMemoryListInformation = 80;
constexpr ULONG kMemoryPurgeStandbyList = 4;
constexpr LONG kStatusNotImplemented = static_cast<LONG>(0xC0000002);
constexpr LONG kStatusInvalidInfoClass = static_cast<LONG>(0xC0000003);
constexpr LONG kStatusNotSupported = static_cast<LONG>(0xC00000BB);
// SetSystemFileCacheSize's pair that empties the system's working set.
constexpr SIZE_T kFlushCache = static_cast<SIZE_T>(-1);

using SetSystemInformation = LONG(NTAPI*)(ULONG, PVOID, ULONG);

bool isUnsupported(DWORD error)
{
    return error == ERROR_CALL_NOT_IMPLEMENTED || error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION
           || error == ERROR_PROC_NOT_FOUND;
}

// 0 once the privilege is on in this process's token; ERROR_PRIVILEGE_NOT_HELD when the
// token lacks it (no administrator).
DWORD enablePrivilege(const wchar_t* name)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return ::GetLastError();
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    DWORD error = ERROR_SUCCESS;
    if (!::LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)
        || !::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr))
        error = ::GetLastError();
    else if (::GetLastError() == ERROR_NOT_ALL_ASSIGNED)
        error = ERROR_PRIVILEGE_NOT_HELD;
    ::CloseHandle(token);
    return error;
}

DWORD flushSystemCache()
{
    if (const DWORD error = enablePrivilege(L"SeIncreaseQuotaPrivilege"))
        return error;
    if (::SetSystemFileCacheSize(kFlushCache, kFlushCache, 0))
        return kHelperDone;
    const DWORD error = ::GetLastError();
    return isUnsupported(error) ? kHelperUnsupported : error;
}

DWORD purgeStandbyList()
{
    if (const DWORD error = enablePrivilege(L"SeProfileSingleProcessPrivilege"))
        return error;
    // Not in every ntdll's import library: looked up when needed.
    const FARPROC found = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtSetSystemInformation");
    if (!found)
        return kHelperUnsupported;
    const auto set = reinterpret_cast<SetSystemInformation>(reinterpret_cast<void*>(found));
    ULONG command = kMemoryPurgeStandbyList;
    const LONG status = set(kSystemMemoryListInformation, &command, sizeof command);
    if (status == 0)
        return kHelperDone;
    if (status == kStatusNotImplemented || status == kStatusInvalidInfoClass || status == kStatusNotSupported)
        return kHelperUnsupported;
    return ::RtlNtStatusToDosError(status);
}

// Both, in this order: a failure of either is told first; done when either did its part.
DWORD purgeSystemCaches()
{
    const DWORD flushed = flushSystemCache();
    const DWORD purged = purgeStandbyList();
    for (const DWORD status : {flushed, purged})
        if (status != kHelperDone && status != kHelperUnsupported)
            return status;
    return flushed == kHelperDone || purged == kHelperDone ? kHelperDone : kHelperUnsupported;
}

DWORD clearPageFileAtShutdown()
{
    HKEY key = nullptr;
    LONG status = ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMemoryManagementKey, 0, KEY_SET_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return static_cast<DWORD>(status);
    const DWORD clear = 1;
    status = ::RegSetValueExW(key, kClearPageFileValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&clear),
                              sizeof clear);
    ::RegCloseKey(key);
    return static_cast<DWORD>(status);
}

} // namespace

std::optional<ReclaimAction> elevatedActionNamed(std::string_view name)
{
    const auto action = reclaimActionNamed(name);
    if (action == ReclaimAction::ClearPageFileAtShutdown || action == ReclaimAction::FlushSystemCache
        || action == ReclaimAction::PurgeSystemCaches)
        return action;
    return std::nullopt;
}

DWORD runElevatedAction(ReclaimAction action)
{
    switch (action) {
    case ReclaimAction::ClearPageFileAtShutdown:
        return clearPageFileAtShutdown();
    case ReclaimAction::FlushSystemCache:
        return flushSystemCache();
    case ReclaimAction::PurgeSystemCaches:
        return purgeSystemCaches();
    default:
        return kHelperRefused;
    }
}

DWORD runHelper(std::span<const std::wstring_view> args)
{
    if (args.size() != 1)
        return kHelperRefused;
    // Names are plain ASCII: anything else is refused before it is looked at.
    std::string name;
    for (const wchar_t unit : args.front()) {
        if (unit <= 0 || unit >= 0x80)
            return kHelperRefused;
        name += static_cast<char>(unit);
    }
    const auto action = elevatedActionNamed(name);
    return action ? runElevatedAction(*action) : kHelperRefused;
}

} // namespace platform::win32
