/*
 * Forwards the registry layer's messages to the shared debug log's Registry channel.
 */
#include "Registry.h"

#include "platform/DebugLog.h"

namespace platform::registry {

void debugLog(const std::string& message)
{
    platform::debugLog(platform::LogChannel::Registry, message);
}

} // namespace platform::registry
