/*
 * Starts a program, collects both its outputs and waits for its end. ProcessLauncher::run spawns
 * it with a pipe for each output, lists its pid in s_running, drains the pipes and only then
 * waits, so the call blocks until both outputs are closed and the program has ended.
 * endRunningPrograms may signal the listed pids from another thread; s_runningMutex guards the set
 * between them.
 */
#include "HelperLauncher.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// The programs being waited for. A program leaves the set before it is reaped, so that its
// number is never signalled once another process may have it.
std::mutex s_runningMutex;
std::set<pid_t> s_running;

// Owns both ends of a pipe; -1 marks an end already closed, so run can close one early and the
// destructor closes the rest. O_CLOEXEC keeps the ends out of programs started meanwhile by other
// threads, which would otherwise hold a write end open and delay the end of file.
class Pipe {
public:
    Pipe() { m_ok = pipe2(m_fds.data(), O_CLOEXEC) == 0; }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool ok() const { return m_ok; }
    int readEnd() const { return m_fds[0]; }
    int writeEnd() const { return m_fds[1]; }
    void closeRead() { closeAt(0); }
    void closeWrite() { closeAt(1); }

private:
    void closeAt(int i)
    {
        if (m_fds[i] >= 0)
            close(m_fds[i]);
        m_fds[i] = -1;
    }
    std::array<int, 2> m_fds{-1, -1};
    bool m_ok = false;
};

// Both outputs to their end, in turn as each has something, so that neither pipe fills.
void readBoth(int outFd, int errFd, std::string& out, std::string& errors)
{
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&out, &errors};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file or a real read error: poll ignores a negative descriptor, so the
                // other pipe is still served. After EINTR the descriptor stays for the next round.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

LaunchResult ProcessLauncher::run(const std::vector<std::string>& argv)
{
    LaunchResult result;
    if (argv.empty()) {
        result.spawnError = EINVAL;
        return result;
    }
    Pipe out, errors;
    if (!out.ok() || !errors.ok()) {
        result.spawnError = errno;
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.writeEnd(), STDERR_FILENO);

    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    result.spawnError = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write ends must go before readBoth, which would otherwise never see the end
    // of file.
    out.closeWrite();
    errors.closeWrite();
    if (result.spawnError != 0)
        return result;
    {
        const std::lock_guard lock(s_runningMutex);
        s_running.insert(pid);
    }

    readBoth(out.readEnd(), errors.readEnd(), result.out, result.errors);
    siginfo_t ended{};
    // WNOWAIT reports the end but leaves the process unreaped, so its pid stays taken until it is
    // out of s_running; the waitpid below then reaps it.
    while (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    {
        const std::lock_guard lock(s_runningMutex);
        s_running.erase(pid);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void endRunningPrograms()
{
    const std::lock_guard lock(s_runningMutex);
    for (const pid_t pid : s_running)
        ::kill(pid, SIGTERM);
}

} // namespace platform
