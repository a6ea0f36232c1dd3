// The end-to-end machinery's own check, before and beside the program: a stand-in main
// window with the test hook installed (FixtureWindow.h).

#include "FixtureWindow.h"
#include "TestHook.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    const e2e::Fixture fixture = e2e::makeFixtureWindow(instance, {"ReyCommand1", "PelmarCB6"});
    e2e::installTestHook(fixture.window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
