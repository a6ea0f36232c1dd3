/*
 * Sends a debug message to the Qt logging category of its channel; with the threshold at
 * QtInfoMsg, qCDebug skips the message before its text is formatted.
 */
#include "platform/DebugLog.h"

#include <QLoggingCategory>

namespace platform {

namespace {
// Debug messages are off unless the logging rules turn them on.
Q_LOGGING_CATEGORY(lcMonitor, "pelmar.monitor", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRegistry, "pelmar.registry", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDesktop, "pelmar.desktop", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLang, "pelmar.lang", QtInfoMsg)

const QLoggingCategory& categoryOf(LogChannel channel)
{
    switch (channel) {
    case LogChannel::Monitor: return lcMonitor();
    case LogChannel::Registry: return lcRegistry();
    case LogChannel::Desktop: return lcDesktop();
    case LogChannel::Lang: return lcLang();
    }
    return lcMonitor();
}
} // namespace

void debugLog(LogChannel channel, const std::string& message)
{
    // The message goes in as an argument of "%s", so a percent sign inside it is printed and not
    // read as a format directive.
    qCDebug(categoryOf(channel), "%s", message.c_str());
}

} // namespace platform
