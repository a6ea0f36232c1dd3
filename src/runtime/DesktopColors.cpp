/*
 * Wraps the desktop's system colour query in a captureless function object.
 */
#include "DesktopColors.h"

#include "platform/Desktop.h"

namespace runtime {

SystemColors desktopColors()
{
    return [](int index) { return platform::Desktop::instance().sysColor(index); };
}

} // namespace runtime
