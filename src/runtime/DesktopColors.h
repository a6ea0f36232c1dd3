#pragma once

#include "runtime/Color.h"

namespace runtime {

// The system colour table of the desktop in use, for a window or control to hand its
// drawing code when it is made. Each look-up asks the desktop installed at that moment.
SystemColors desktopColors();

} // namespace runtime
