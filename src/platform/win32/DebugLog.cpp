#include "platform/DebugLog.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace platform {

namespace {
const char* nameOf(LogChannel channel)
{
    switch (channel) {
    case LogChannel::Monitor: return "pelmar.monitor";
    case LogChannel::Registry: return "pelmar.registry";
    case LogChannel::Desktop: return "pelmar.desktop";
    case LogChannel::Lang: return "pelmar.lang";
    }
    return "pelmar";
}
} // namespace

void debugLog(LogChannel channel, const std::string& message)
{
    ::OutputDebugStringA((std::string(nameOf(channel)) + ": " + message + "\n").c_str());
}

} // namespace platform
