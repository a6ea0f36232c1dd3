#pragma once

#include <string>

namespace platform {

// Where a diagnostic belongs: each layer that keeps its failures from the user tells
// them on its own channel.
enum class LogChannel { Monitor, Registry, Desktop, Lang };

// Diagnostics the user never sees. Linux: the Qt logging category of the channel
// ("pelmar.monitor", "pelmar.registry", "pelmar.desktop", "pelmar.lang"), off by default, on with
// QT_LOGGING_RULES="pelmar.monitor.debug=true". Windows: OutputDebugStringA, which only a
// debugger or a debug-output viewer shows.
void debugLog(LogChannel channel, const std::string& message);

} // namespace platform
