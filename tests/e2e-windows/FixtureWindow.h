#pragma once

// A stand-in for the program's main window, for the hook's tests and the end-to-end
// machinery's own check: a top-level window titled "Pelmar Free" whose children are made
// from controls of the main window's description the way the program makes them (the
// `Pelmar.Control` property, the control's id), as standard buttons. A click on
// "ReyCommand1" ("&Quitter") destroys the window and ends the message loop.

#include <windows.h>

#include <string_view>
#include <vector>

namespace e2e {

struct Fixture {
    HWND window = nullptr;
    std::vector<HWND> children; // in the order of the names given
};

// The controls named, as push buttons, except check boxes ("QCheckBox"), which are
// automatic check boxes, and bars, which are the program's own; ids are their positions
// in the description.
Fixture makeFixtureWindow(HINSTANCE instance, const std::vector<std::string_view>& names);

} // namespace e2e
