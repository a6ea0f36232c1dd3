#pragma once

// A key of the test's own, HKEY_CURRENT_USER "Software\Pelmar Free test <process>-<n>",
// removed with everything below it at the end of its scope: what a Windows desktop under test
// keeps its settings and its Run values in, so that no real one is ever touched. Test
// programs run side by side: no key is shared, since a shared parent removed by one of them
// would fail another's key made under it at the same moment.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <string>

namespace platform {

class ScratchRegistryKey {
public:
    ScratchRegistryKey()
        : m_path(std::string(kPrefix) + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(s_made++))
    {
    }
    ~ScratchRegistryKey()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); // the key itself too

    }
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    // Under HKEY_CURRENT_USER.
    const std::string& path() const { return m_path; }

private:
    static constexpr const char* kPrefix = "Software\\Pelmar Free test ";
    static inline std::atomic<int> s_made = 0;
    std::string m_path;
};

} // namespace platform
