#pragma once

// <windows.h> for the program's Win32 code, without the macro it makes of FillMemory: that
// is the name of the optimiser's own routine, which the windows' code includes too.

#include <windows.h>

#undef FillMemory
