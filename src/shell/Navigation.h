#pragma once

#include <array>

// The five panels of the main window and the button that shows each; showing one hides
// the other four. Names are the controls' object names.
struct PanelButton {
    const char* button;
    const char* panel;
};

inline constexpr std::array<PanelButton, 5> kNavigation = {{
    {"ButtonPlus6", "Frame1"}, // "&Accueil": "Information :"
    {"ButtonPlus5", "Frame2"}, // "RAM": "Optimisation :"
    {"ButtonPlus4", "Frame3"}, // "Config": "Configuration :"
    {"ButtonPlus3", "Frame4"}, // "Boost": "RezIreredo :"
    {"ButtonPlus2", "Frame5"}, // "About": "A propos :"
}};
