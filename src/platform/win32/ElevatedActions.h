#pragma once

// The advanced window's actions that need administrator rights on Windows, as the helper
// program pelmar-free-helper.exe takes them: one action name on its command line and
// nothing else (no path, no command, no free text); its exit code says how it went.

#include "platform/Reclaim.h"

#include <optional>
#include <span>
#include <string_view>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace platform::win32 {

inline constexpr const wchar_t* kHelperProgram = L"pelmar-free-helper.exe";

// Where Windows reads whether to clear its page file at shutdown (a REG_DWORD, 1 to clear).
inline constexpr const wchar_t* kMemoryManagementKey =
    L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
inline constexpr const wchar_t* kClearPageFileValue = L"ClearPageFileAtShutdown";

// The helper's exit codes besides the Win32 error code of a call that failed.
inline constexpr DWORD kHelperDone = ERROR_SUCCESS;
inline constexpr DWORD kHelperRefused = ERROR_BAD_ARGUMENTS;    // not exactly one action name
inline constexpr DWORD kHelperUnsupported = ERROR_NOT_SUPPORTED; // this Windows lacks the call

// The actions the helper takes; nullopt for any other text, the names of the actions a
// user may take without rights included.
std::optional<ReclaimAction> elevatedActionNamed(std::string_view name);

// Runs one of them with the rights of this process: one of the exit codes above.
DWORD runElevatedAction(ReclaimAction action);

// The helper's whole work over its arguments (the program's name left out).
DWORD runHelper(std::span<const std::wstring_view> args);

} // namespace platform::win32
