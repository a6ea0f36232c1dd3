#include "shell/win32/MainWindow.h"

#include "runtime/win32/Windows.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return shell::win32::run(instance);
}
