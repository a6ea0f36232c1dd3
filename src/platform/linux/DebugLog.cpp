#include "platform/DebugLog.h"

#include <QLoggingCategory>

namespace platform {

namespace {
// Debug messages are off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcMonitor, "pelmar.monitor", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRegistry, "pelmar.registry", QtInfoMsg)
} // namespace

void debugLog(LogChannel channel, const std::string& message)
{
    if (channel == LogChannel::Monitor)
        qCDebug(lcMonitor, "%s", message.c_str());
    else
        qCDebug(lcRegistry, "%s", message.c_str());
}

} // namespace platform
