/*
 * Runs the privileged helper program and turns its output into results. Both run overloads
 * translate actions into names and pass them to launch, which puts pkexec in front unless the
 * process is already root. A value returned by launch is a finished failure and ends the call;
 * nullopt means that the program ran and its output can be parsed. Success is judged by that
 * output, not by the exit status alone.
 */
#include "ReclaimHelperClient.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kHelperName = "pelmar-free-helper";

bool executable(const std::string& path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// For a file directly under the root the result is empty, so that adding '/' and a name still
// gives a right path.
std::string folderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

ReclaimRun failedRun(ReclaimRun::Status status, std::string detail)
{
    ReclaimRun run;
    run.status = status;
    run.detail = std::move(detail);
    return run;
}

} // namespace

ReclaimHelperClient::ReclaimHelperClient(HelperLauncher& launcher, Setup setup)
    : m_launcher(launcher), m_setup(std::move(setup))
{
}

// The program's own folder is tried before the libexec folder, so a helper beside the program wins
// when both exist. An empty result makes launch report HelperMissing.
std::string ReclaimHelperClient::findHelper(const std::string& programFile, const std::string& libexecFromBin)
{
    const std::string folder = folderOf(programFile);
    for (const std::string& candidate :
         {folder + '/' + kHelperName, folder + '/' + libexecFromBin + '/' + kHelperName})
        if (executable(candidate))
            return candidate;
    return {};
}

std::optional<ReclaimRun> ReclaimHelperClient::launch(const std::vector<std::string_view>& names,
                                                     LaunchResult& launched)
{
    // Both files are checked before anything starts, so the user is not asked for rights when
    // there is no helper to run. Root needs no pkexec, and its absence is then no failure.
    if (!executable(m_setup.helperPath))
        return failedRun(ReclaimRun::Status::HelperMissing, "no helper program at '" + m_setup.helperPath + "'");
    if (!m_setup.root && !executable(m_setup.pkexecPath))
        return failedRun(ReclaimRun::Status::NoLauncher, "no pkexec at '" + m_setup.pkexecPath + "'");

    std::vector<std::string> argv;
    if (!m_setup.root)
        argv.push_back(m_setup.pkexecPath);
    argv.push_back(m_setup.helperPath);
    for (const std::string_view name : names)
        argv.emplace_back(name);

    launched = m_launcher.run(argv);
    // What failed to start is argv[0]: the helper itself for root, otherwise pkexec, hence the two
    // statuses.
    if (launched.spawnError != 0)
        return failedRun(m_setup.root ? ReclaimRun::Status::HelperFailed : ReclaimRun::Status::NoLauncher,
                         "could not start '" + argv[0] + "': " + std::strerror(launched.spawnError));
    // These two exit codes have their meaning when pkexec was started; for root the status comes
    // straight from the helper and is left to the caller.
    if (!m_setup.root && launched.exitStatus == kPkexecDismissed)
        return failedRun(ReclaimRun::Status::Cancelled, launched.errors);
    if (!m_setup.root && launched.exitStatus == kPkexecNotAuthorised)
        return failedRun(ReclaimRun::Status::Refused, launched.errors);
    return std::nullopt;
}

ReclaimHelperClient::ShutdownActionRun ReclaimHelperClient::run(ShutdownAction action)
{
    LaunchResult launched;
    if (const auto failed = launch({shutdownActionName(action)}, launched))
        return {failed->status, std::nullopt, failed->detail};
    ShutdownActionRun run;
    run.detail = launched.errors;
    const std::string done = std::string(shutdownActionName(action)) + " done\n";
    const std::string failed = std::string(shutdownActionName(action)) + " failed ";
    // The output must be exactly this line, newline included; anything before or after it makes
    // the result unknown.
    if (launched.out == done) {
        run.error = 0;
    } else if (launched.out.rfind(failed, 0) == 0) {
        int error = 0;
        const char* digits = launched.out.c_str() + failed.size();
        const auto [end, parsed] = std::from_chars(digits, launched.out.c_str() + launched.out.size(), error);
        // "failed 13" and a newline gives error 13. Zero is refused because it would read as
        // success, and the rest must be just the newline; string_view(end) relies on the
        // terminator that c_str provides.
        if (parsed == std::errc() && error > 0 && std::string_view(end) == "\n")
            run.error = error;
    }
    if (!run.error) {
        run.status = ReclaimRun::Status::HelperFailed;
        run.detail = "the helper ended with status " + std::to_string(launched.exitStatus) + " and no result: "
            + launched.errors;
    }
    return run;
}

ReclaimRun ReclaimHelperClient::run(std::span<const ReclaimAction> actions)
{
    // With nothing to do the helper is not started, so no rights are asked for.
    if (actions.empty())
        return {};
    std::vector<std::string_view> names;
    for (const ReclaimAction action : actions)
        names.push_back(reclaimActionName(action));
    LaunchResult launched;
    if (auto failed = launch(names, launched))
        return std::move(*failed);

    // One line per action asked, in its order; a line of anything else, or a missing one,
    // is a result unknown (told as a failure without an errno).
    ReclaimRun run;
    std::size_t start = 0;
    std::vector<ReclaimResult> lines;
    while (start < launched.out.size()) {
        // A last line without a newline is still read: find gives npos, min makes it the size, and
        // start then passes the end and stops the loop.
        const std::size_t end = std::min(launched.out.find('\n', start), launched.out.size());
        if (auto result = parseResultLine(std::string_view(launched.out).substr(start, end - start)))
            lines.push_back(std::move(*result));
        start = end + 1;
    }
    if (lines.empty())
        return failedRun(ReclaimRun::Status::HelperFailed,
                         "the helper ended with status " + std::to_string(launched.exitStatus) + " and no result: "
                             + launched.errors);
    // Results follow the order of the request, not of the output. A line for an action that was
    // not asked is dropped, and of two lines for the same action the later one counts.
    for (const ReclaimAction action : actions) {
        ReclaimResult result;
        result.action = action;
        result.outcome = ReclaimResult::Outcome::Failed;
        for (const ReclaimResult& line : lines)
            if (line.action == action)
                result = line;
        run.results.push_back(std::move(result));
    }
    run.detail = launched.errors;
    return run;
}

} // namespace platform
