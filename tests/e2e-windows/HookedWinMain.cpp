// The test build's program, pelmar-free-hooked.exe: the shipped program with the test hook
// installed on its main window (TestHook.h).

#include "TestHook.h"
#include "shell/win32/MainWindow.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return shell::win32::run(instance, e2e::installTestHook);
}
