#include "platform/DebugLog.h"

#include <QLoggingCategory>

namespace platform {

namespace {
// Debug messages are off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcMonitor, "pelmar.monitor", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRegistry, "pelmar.registry", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLang, "pelmar.lang", QtInfoMsg)
} // namespace

void debugLog(LogChannel channel, const std::string& message)
{
    switch (channel) {
    case LogChannel::Monitor: qCDebug(lcMonitor, "%s", message.c_str()); break;
    case LogChannel::Registry: qCDebug(lcRegistry, "%s", message.c_str()); break;
    case LogChannel::Lang: qCDebug(lcLang, "%s", message.c_str()); break;
    }
}

} // namespace platform
