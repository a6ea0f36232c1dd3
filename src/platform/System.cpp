/*
 * Resolves the process-wide system, an installed one ahead of the native.
 */
#include "System.h"

namespace platform {

namespace {
System* g_installed = nullptr;
}

System& System::instance()
{
    if (g_installed)
        return *g_installed;
    static const std::unique_ptr<System> native = createNativeSystem();
    return *native;
}

System* System::setInstance(System* system)
{
    System* const previous = g_installed;
    // Null is accepted and brings the native system back.
    g_installed = system;
    return previous;
}

} // namespace platform
