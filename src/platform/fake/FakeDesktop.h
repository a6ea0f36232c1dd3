#pragma once

#include "platform/Desktop.h"
#include "platform/ScopedInstance.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {

// A desktop whose answers a test sets by hand, and which records what the program asked of
// it. Install it with ScopedDesktop for the length of a test.
class FakeDesktop final : public Desktop {
public:
    static constexpr std::uint32_t kDefaultColor = 0x00808080; // every system colour not in `colors`

    std::string hostName = "testhost";
    std::string hostAddress = "192.0.2.10";
    std::map<std::string, std::string> settings; // "application/section/key" -> value
    bool instanceLockFree = true;                // false: another running instance holds it
    bool instanceLockMakeable = true;            // false: the lock cannot be made
    bool openable = true;                        // canOpen's answer, for every target
    std::function<bool(const std::string& target)> canOpenAnswer; // when set, canOpen's answer
    bool opens = true;                           // shellOpen's answer
    std::map<int, std::uint32_t> colors;         // sysColor overrides

    std::vector<std::string> opened;             // shellOpen targets, in order

    // Start at login: what the last call asked for, and the outcome every call gives.
    std::optional<bool> launchAtLogin;
    std::string launchProgram;
    DesktopOutcome launchOutcome;
    int launchCalls = 0;
    // The clipboard: whether there is one, and how often it was emptied.
    bool clipboardPresent = true;
    int clipboardClears = 0;
    // The recent-documents list: the outcome of a check and of a clean-up, and how often
    // it was emptied.
    DesktopOutcome recentOutcome;
    // What a settings write meets: anything but Done leaves the settings as they are.
    DesktopOutcome settingsOutcome;
    int recentClears = 0;
    // A second start's request: how often the holder was asked, and what the holder hears.
    int showAsks = 0;
    std::function<void(const std::string& activation)> showRequested;

    FakeDesktop() = default;
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;
    ~FakeDesktop() override
    {
        for (const std::string& application : m_locks)
            heldLocks().erase(application);
    }

    std::string readSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) override
    {
        const auto it = settings.find(application + '/' + section + '/' + key);
        return it == settings.end() ? defaultValue : it->second;
    }
    DesktopOutcome writeSetting(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value) override
    {
        if (!settingsOutcome.ok())
            return settingsOutcome;
        settings[application + '/' + section + '/' + key] = value;
        return {};
    }
    // Held per process, as a lock file is: a second fake desktop is refused it while the
    // first one lives.
    InstanceLock acquireInstanceLock(const std::string& application) override
    {
        if (m_locks.count(application))
            return InstanceLock::Acquired;
        if (!instanceLockMakeable)
            return InstanceLock::Unavailable;
        if (!instanceLockFree || !heldLocks().insert(application).second)
            return InstanceLock::HeldElsewhere;
        m_locks.insert(application);
        return InstanceLock::Acquired;
    }
    bool askHolderToShow(const std::string&) override
    {
        ++showAsks;
        return true;
    }
    void onShowRequested(std::function<void(const std::string& activation)> show) override
    {
        showRequested = std::move(show);
    }
    std::string localHostName() override { return hostName; }
    std::string localHostAddress() override { return hostAddress; }
    std::uint32_t sysColor(int index) override
    {
        if (index < 0 || index >= kSysColorCount)
            return 0;
        const auto it = colors.find(index);
        return it == colors.end() ? kDefaultColor : it->second;
    }
    bool shellOpen(const std::string& target) override
    {
        opened.push_back(target);
        return opens;
    }
    // Asked off the interface thread: set the answers before the program asks.
    bool canOpen(const std::string& target) override { return canOpenAnswer ? canOpenAnswer(target) : openable; }
    DesktopOutcome setLaunchAtLogin(bool launch, const std::string&, const std::string& program) override
    {
        ++launchCalls;
        if (launchOutcome.ok()) {
            launchAtLogin = launch;
            launchProgram = program;
        }
        return launchOutcome;
    }
    bool hasClipboard() override { return clipboardPresent; }
    bool clearClipboard() override
    {
        if (!clipboardPresent)
            return false;
        ++clipboardClears;
        return true;
    }
    DesktopOutcome checkRecentDocuments() override { return recentOutcome; }
    DesktopOutcome clearRecentDocuments() override
    {
        if (recentOutcome.ok())
            ++recentClears;
        return recentOutcome;
    }

private:
    static std::set<std::string>& heldLocks()
    {
        static std::set<std::string> held;
        return held;
    }

    std::set<std::string> m_locks;
};

} // namespace platform
