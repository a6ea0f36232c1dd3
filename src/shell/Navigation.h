#pragma once

#include "shell/MainView.h"

#include <array>

// The five panels of the main window and the button that shows each; showing one hides
// the other four.
struct PanelButton {
    Control button;
    Control panel;
};

inline constexpr std::array<PanelButton, 5> kNavigation = {{
    {Control::ButtonPlus6, Control::Frame1}, // "&Accueil": "Information :"
    {Control::ButtonPlus5, Control::Frame2}, // "RAM": "Optimisation :"
    {Control::ButtonPlus4, Control::Frame3}, // "Config": "Configuration :"
    {Control::ButtonPlus3, Control::Frame4}, // "Boost": "RezIreredo :"
    {Control::ButtonPlus2, Control::Frame5}, // "About": "A propos :"
}};
