/*
 * Resolves the process-wide desktop, an installed one ahead of the native.
 */
#include "Desktop.h"

namespace platform {

namespace {
Desktop* g_installed = nullptr;
}

Desktop& Desktop::instance()
{
    if (g_installed)
        return *g_installed;
    // Not reached while one is installed, so a fake alone never builds it.
    static const std::unique_ptr<Desktop> native = createNativeDesktop();
    return *native;
}

Desktop* Desktop::setInstance(Desktop* desktop)
{
    Desktop* const previous = g_installed;
    g_installed = desktop;
    return previous;
}

} // namespace platform
