#pragma once

// The advanced optimisation window `advance` on Windows, for tweaks::AdvancePresenter: made
// from its description (forms::advanceForm) by the form builder, the six boxes PelmarCB1,
// "&Appliquer" and "&Fermer". A small fixed tool window, loaded afresh at each opening, one
// at a time; its message after "&Appliquer" shows beside it, not modal. The painted controls'
// classes (ButtonPlus, FramePlus) are the program's to register before the first opening.

#include <windows.h>

#include <functional>
#include <string>

namespace tweaks::win32 {

class AdvanceWindow {
public:
    // What the main window's "&Options Avancées" does first: loads the window and shows it,
    // not modal, centred over `owner` (which does not own it: the main window goes to the
    // tray meanwhile). "&Fermer" closes it and then calls `closed`; a close from its title
    // bar does not. While one is open, a new call only brings it to the front. The window's
    // handle; nullptr when it could not be made or went away during its load.
    static HWND open(HWND owner, std::function<void()> closed);
    // The same with the program folder given (the tests' own).
    static HWND open(HWND owner, std::function<void()> closed, const std::string& programFolder);

    // The open window (shown, not closing), nullptr when none: MainView::advanceWindowOpen.
    static HWND current();

    // For the program's message loop: the dialog keys (Tab, Space, Alt+letter) of the open
    // window; true when the message was taken.
    static bool dialogMessage(MSG& message);
};

// At the program's end, after its message loop: waits for an "&Appliquer" still at work,
// then empties the swap if one armed it (tweaks::finishAdvancedActions; never on Windows).
void finishAdvancedActions();

} // namespace tweaks::win32
