#include "Registry.h"

#include "platform/DebugLog.h"

#include <memory>

namespace platform::registry {

std::unique_ptr<Registry> createNativeRegistry(); // linux/ or win32/, chosen by the build

namespace {
Registry* g_installed = nullptr;
}

Registry& instance()
{
    if (g_installed)
        return *g_installed;
    static const std::unique_ptr<Registry> native = createNativeRegistry();
    return *native;
}

Registry* setInstance(Registry* registry)
{
    Registry* const previous = g_installed;
    g_installed = registry;
    return previous;
}

void debugLog(const std::string& message)
{
    platform::debugLog(platform::LogChannel::Registry, message);
}

} // namespace platform::registry
