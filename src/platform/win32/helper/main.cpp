// pelmar-free-helper.exe: the advanced window's actions that need administrator rights,
// started by the program with the "runas" verb. It takes one action name and answers with
// its exit code (platform/win32/ElevatedActions.h); it shows nothing.
#include "platform/win32/ElevatedActions.h"

#include <shellapi.h>

#include <algorithm>
#include <string_view>
#include <vector>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Run with administrator rights from a folder the user may write: a library it loads
    // later comes from the system's folder only.
    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!args)
        return static_cast<int>(platform::win32::kHelperRefused);
    const std::vector<std::wstring_view> given(args + std::min(count, 1), args + count);
    const DWORD status = platform::win32::runHelper(given);
    ::LocalFree(args);
    return static_cast<int>(status);
}
