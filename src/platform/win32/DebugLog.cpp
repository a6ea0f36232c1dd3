#include "platform/DebugLog.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace platform {

void debugLog(LogChannel channel, const std::string& message)
{
    const char* name = "pelmar.registry";
    if (channel == LogChannel::Monitor)
        name = "pelmar.monitor";
    else if (channel == LogChannel::Lang)
        name = "pelmar.lang";
    ::OutputDebugStringA((std::string(name) + ": " + message + "\n").c_str());
}

} // namespace platform
