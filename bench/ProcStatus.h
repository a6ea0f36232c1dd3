#pragma once

// The benchmarks' look at their own memory.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace bench {

// A "Name: N kB" field of /proc/self/status ("VmRSS:", "VmHWM:"), in KiB; 0 when missing.
inline long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return 0;
}

// The peak resident size restarts from the current one.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace bench
