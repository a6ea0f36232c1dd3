#pragma once

#include "platform/Reclaim.h"
#include "platform/ShutdownSettings.h"
#include "platform/linux/HelperLauncher.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

    // One of the Boost panel's actions on the services' drop-in. `status` as for run();
    // when Ran, `error` is 0 for done, the errno of a failure, nullopt without its line.
    struct ShutdownActionRun {
        ReclaimRun::Status status = ReclaimRun::Status::Ran;
        std::optional<int> error;
        std::string detail;
    };
    ShutdownActionRun run(ShutdownAction action);

    // Where the helper is for a program at `programFile`: beside it (a build), else in the
    // libexec folder of its installation (`libexecFromBin`: that folder relative to the
    // program's). Empty when neither holds it.
    static std::string findHelper(const std::string& programFile, const std::string& libexecFromBin);

private:
    // Starts the helper on `names`: a run that failed before the helper spoke, or nullopt
    // with what it printed in `launched`.
    std::optional<ReclaimRun> launch(const std::vector<std::string_view>& names, LaunchResult& launched);

    HelperLauncher& m_launcher;
    Setup m_setup;
};

} // namespace platform
