#pragma once

// A key of the test's own under HKEY_CURRENT_USER "Software\Pelmar Free tests", removed with
// everything below it at the end of its scope: what a Windows desktop under test keeps its
// settings and its Run values in, so that no real one is ever touched.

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
        : m_path(std::string(kParent) + "\\" + std::to_string(::GetCurrentProcessId()) + "-"
                 + std::to_string(s_made++))
    {
    }
    ~ScratchRegistryKey()
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, kParent); // only once no other test's key is left in it
    }
    ScratchRegistryKey(const ScratchRegistryKey&) = delete;
    ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

    // Under HKEY_CURRENT_USER.
    const std::string& path() const { return m_path; }

private:
    static constexpr const char* kParent = "Software\\Pelmar Free tests";
    static inline std::atomic<int> s_made = 0;
    std::string m_path;
};

} // namespace platform
