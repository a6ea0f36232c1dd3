// The Win32 tests' main: their windows live on a desktop of this process's own. Wine's
// shared desktop belongs to whichever program of the run started first, and one started
// without an X display leaves it unable to make any window; a desktop of our own gets its
// own desktop process, on our display.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::wstring name = L"PelmarTrayTests." + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop || !SetThreadDesktop(desktop)) {
        std::fprintf(stderr, "no desktop of our own could be made (error %lu)\n", GetLastError());
        return 1;
    }
    return RUN_ALL_TESTS();
}
