#pragma once

// Plain framed stand-ins for the painted controls whose own classes are not yet part of
// the Windows build (ButtonPlus, FramePlus, Shape, PelmarPicture):
// a frame and the caption, a click, the messages a panel hands on. Each class is registered
// only where no class of that name exists; the real ones replace them class by class.

#include "runtime/win32/Windows.h"

namespace shell::win32 {

void registerStandInControls(HINSTANCE instance);

} // namespace shell::win32
