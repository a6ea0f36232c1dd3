#include "runtime/ProgramFolder.h"

#include "runtime/Utf8Path.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <vector>

namespace runtime {

std::string executableFolder()
{
    // Long paths need a bigger buffer than MAX_PATH: grow until the name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return ".";
        if (length < buffer.size())
            return utf8Of(std::filesystem::path(std::wstring(buffer.data(), length)).parent_path());
        buffer.resize(buffer.size() * 2);
    }
}

std::string userDataFolder()
{
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    const std::filesystem::path base = roaming && roaming[0] ? std::filesystem::path(roaming)
                                                             : std::filesystem::path(executableFolder());
    return cleanPath(utf8Of(base)) + "/pelmar-free";
}

} // namespace runtime
