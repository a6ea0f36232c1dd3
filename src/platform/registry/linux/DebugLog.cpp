/*
 * Writes registry messages through a Qt logging category whose default level, warning, keeps them
 * silent.
 */
#include "platform/registry/Registry.h"

#include <QLoggingCategory>

namespace platform::registry {

namespace {
Q_LOGGING_CATEGORY(lcRegistry, "pelmar.registry", QtWarningMsg)
}

void debugLog(const std::string& message)
{
    qCDebug(lcRegistry, "%s", message.c_str());
}

} // namespace platform::registry
