#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class Desktop;
}

namespace links {

// Opens files and addresses with the shell. Whether the system has a program for a target
// is asked ahead, off the interface thread (asking may start other programs and take
// seconds), so that a click never waits on it. Answers go by kind: a file by its path, an
// address by its scheme ("mailto:"). The window that asked tells the user when nothing
// opened a target (CannotOpen of the run-time texts).
class Opener {
public:
    explicit Opener(platform::Desktop& desktop);
    ~Opener(); // abandons the questions, then waits for the one being asked, if any
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

    // Starts asking about these targets, in turn, on a thread of its own.
    void ask(std::vector<std::string> targets);
    // The system's answer for the target's kind; nullopt while it is being asked, or when
    // it never was.
    std::optional<bool> canOpen(const std::string& target) const;
    void waitForAnswers();
    // The targets not asked about yet are asked about no more: the program's end waits at
    // most for the one question being asked.
    void abandon();

    // Opens the target, unless the system is known to have nothing for it; a question still
    // running is waited for a moment (kClickWait), then the target is tried all the same.
    // Returns whether it was opened.
    bool open(const std::string& target);

    static constexpr std::chrono::milliseconds kClickWait{250};

private:
    static std::string kindOf(const std::string& target);

    platform::Desktop& m_desktop;
    mutable std::mutex m_mutex;
    std::condition_variable m_answered;
    std::map<std::string, bool> m_answers; // kind -> whether something opens it
    std::set<std::string> m_pending;       // kinds asked, not answered yet
    bool m_abandoned = false;
    std::vector<std::thread> m_questions;
};

} // namespace links
