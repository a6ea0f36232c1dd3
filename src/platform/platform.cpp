/*
 * Hands callers the installed Platform, or the native one when that pointer is null.
 */
#include "platform.h"

#include <memory>

namespace platform {

std::unique_ptr<Platform> createNativePlatform(); // linux/ or win32/, chosen by the build

namespace {
Platform* g_installed = nullptr;
}

Platform& instance()
{
    if (g_installed)
        return *g_installed;
    static const std::unique_ptr<Platform> native = createNativePlatform();
    return *native;
}

Platform* setInstance(Platform* platform)
{
    Platform* const previous = g_installed;
    g_installed = platform;
    // Passing this back to setInstance restores what was in use, nullptr included.
    return previous;
}

} // namespace platform
