#pragma once

#include "platform/Reclaim.h"
#include "platform/linux/HelperLauncher.h"

#include <span>
#include <string>

namespace platform {

// Runs the privileged helper for a list of actions: directly when this process is already
// root, else through pkexec; then reads its result lines. Nothing is started when the
// helper or pkexec is missing.
class ReclaimHelperClient {
public:
    static constexpr int kPkexecDismissed = 126;
    static constexpr int kPkexecNotAuthorised = 127;

    struct Setup {
        std::string helperPath;
        bool root = false;
        std::string pkexecPath = "/usr/bin/pkexec";
    };
    ReclaimHelperClient(HelperLauncher& launcher, Setup setup);

    ReclaimRun run(std::span<const ReclaimAction> actions);

    // Where the helper is for a program at `programFile`: beside it (a build), else in the
    // libexec folder of its installation (`libexecFromBin`: that folder relative to the
    // program's). Empty when neither holds it.
    static std::string findHelper(const std::string& programFile, const std::string& libexecFromBin);

private:
    HelperLauncher& m_launcher;
    Setup m_setup;
};

} // namespace platform
