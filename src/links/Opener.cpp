/*
 * Asks the desktop on background threads which kinds of target it can open, and consults the
 * stored answers when a target is opened. ask() marks the kinds pending and starts a thread, which
 * stores each answer, clears the mark and wakes a waiting open(). One mutex guards the answers,
 * the pending set, the thread list and the abandon flag.
 */
#include "Opener.h"

#include "platform/Desktop.h"

#include <filesystem>

namespace links {

Opener::Opener(platform::Desktop& desktop) : m_desktop(desktop) {}

Opener::~Opener()
{
    abandon();
    waitForAnswers();
}

void Opener::abandon()
{
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
}

std::string Opener::kindOf(const std::string& target)
{
    // Tested first because a Windows path such as C:\a.txt also has a colon; mailto:x is cut to
    // "mailto:".
    if (std::filesystem::path(target).is_absolute())
        return target;
    const std::size_t colon = target.find(':');
    return colon == std::string::npos ? target : target.substr(0, colon + 1);
}

void Opener::ask(std::vector<std::string> targets)
{
    const std::lock_guard lock(m_mutex);
    for (const std::string& target : targets)
        m_pending.insert(kindOf(target));
    m_questions.emplace_back([this, targets = std::move(targets)] {
        for (const std::string& target : targets) {
            {
                const std::lock_guard abandoned(m_mutex);
                if (m_abandoned)
                    return;
            }
            // Asked without the lock, so a slow answer holds up neither canOpen() nor the timed
            // wait in open().
            const bool answer = m_desktop.canOpen(target);
            const std::lock_guard answered(m_mutex);
            m_answers[kindOf(target)] = answer;
            m_pending.erase(kindOf(target));
            m_answered.notify_all();
        }
    });
}

std::optional<bool> Opener::canOpen(const std::string& target) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_answers.find(kindOf(target));
    return it == m_answers.end() ? std::nullopt : std::optional(it->second);
}

void Opener::waitForAnswers()
{
    std::vector<std::thread> questions;
    {
        const std::lock_guard lock(m_mutex);
        questions.swap(m_questions);
    }
    // Joined outside the lock, which the threads need in order to finish.
    for (std::thread& question : questions)
        question.join();
}

bool Opener::open(const std::string& target)
{
    std::optional<bool> known;
    {
        std::unique_lock lock(m_mutex);
        const std::string kind = kindOf(target);
        m_answered.wait_for(lock, kClickWait, [&] { return !m_pending.contains(kind); });
        if (const auto it = m_answers.find(kind); it != m_answers.end())
            known = it->second;
    }
    // An unknown answer also differs from false, so only a known refusal prevents the attempt.
    return known != false && m_desktop.shellOpen(target);
}

} // namespace links
