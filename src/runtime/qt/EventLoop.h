#pragma once

#include <string>

namespace runtime {

// Yield once to the event loop: every queued event runs, among them timer ticks that
// have fallen due, then control comes back to the caller.
void doEvents();

// The decimal separator of the user's locale (QLocale::system(), which follows LANG and
// LC_*), for the number formats.
std::string decimalSeparator();

} // namespace runtime
