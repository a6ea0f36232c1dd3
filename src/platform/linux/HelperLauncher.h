#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts a program with an argument list (no shell) and collects what it prints; the
// tests put a scripted one in its place.
struct LaunchResult {
    int spawnError = 0;  // errno when the program could not be started
    int exitStatus = -1; // its exit status; -1 when it was killed by a signal
    std::string out;
    std::string errors;
};

class HelperLauncher {
public:
    virtual ~HelperLauncher() = default;
    virtual LaunchResult run(const std::vector<std::string>& argv) = 0;
};

// Ends, with SIGTERM, the programs a ProcessLauncher::run is waiting for, whichever thread
// runs it; that run then returns as for a program killed by a signal.
void endRunningPrograms();

// posix_spawn with its standard input from /dev/null and both outputs read to their end.
class ProcessLauncher final : public HelperLauncher {
public:
    LaunchResult run(const std::vector<std::string>& argv) override;
};

} // namespace platform
