#pragma once

#include "monitor/MonitorLook.h"

namespace monitor {

// The monitor's property sheet as its behaviour sees it: the pages in tabs, OK, Annuler and
// Appliquer.
class SheetView {
public:
    virtual ~SheetView() = default;

    // The control the sheet edits; nullptr once it is gone.
    virtual MonitorControl* control() = 0;
    // The title, the buttons and the tabs, in the language in force.
    virtual void translate() = 0;
    virtual void setApplyEnabled(bool enabled) = 0;
    // Closes the sheet, accepted (OK) or not.
    virtual void closeSheet(bool accepted) = 0;
};

} // namespace monitor
