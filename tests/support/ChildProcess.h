#pragma once

// Running part of a test in a child process: to let it crash or exit on purpose, to give
// up on it when it hangs (a hang fails the test instead of hanging the suite), or to run
// it as an unprivileged user, whom file modes bind (root passes them all). Windows forks
// no child: there a call that may hang runs on a thread given up on at the limit.

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#ifndef _WIN32
#include <csignal>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testsupport {

// Long enough for any honest call of these tests; a call still running then hangs.
constexpr std::chrono::milliseconds kHangLimit{5000};

// What body returned, or nullopt when it had not ended within `limit`; a thread still
// running then is left to the end of the program, which the failed test ends anyway.
inline std::optional<int> onThreadWithin(std::chrono::milliseconds limit, std::function<int()> body)
{
    auto done = std::make_shared<std::promise<int>>();
    std::future<int> result = done->get_future();
    std::thread([done, body = std::move(body)] { done->set_value(body()); }).detach();
    if (result.wait_for(limit) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

#ifndef _WIN32
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
// What a child returns when it could not even start its work.
constexpr int kChildCouldNotStart = 125;

// Runs body in a child process and waits at most `limit`: the child's exit status (what
// body returned, 0..255), or nullopt when it did not end in time (it is killed then) or
// ended by a signal.
inline std::optional<int> inChildWithin(std::chrono::milliseconds limit, const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0)
        ::_exit(body());
    constexpr std::chrono::milliseconds kPoll{2};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
    }
    if (done < 0 || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

inline std::optional<int> inChild(const std::function<int()>& body)
{
    return inChildWithin(std::chrono::minutes(5), body);
}

// The same, the child running as nobody: ids dropped for good, no supplementary groups.
inline std::optional<int> asNobodyWithin(std::chrono::milliseconds limit, const std::function<int()>& body)
{
    return inChildWithin(limit, [&] {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNoGroup, kNoGroup, kNoGroup) != 0
            || ::setresuid(kNobody, kNobody, kNobody) != 0)
            return kChildCouldNotStart;
        return body();
    });
}

#endif

// body's result, or nullopt when it hangs: in a child process where there is fork, else
// on a thread.
inline std::optional<int> withoutHanging(const std::function<int()>& body)
{
#ifdef _WIN32
    return onThreadWithin(kHangLimit, body);
#else
    return inChildWithin(kHangLimit, body);
#endif
}

} // namespace testsupport
