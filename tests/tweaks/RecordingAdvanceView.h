#pragma once

#include "tweaks/AdvancePresenter.h"

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The advanced window as the presenter's tests see it: the boxes' ticks to set, and what the
// presenter asked, a line each.
class RecordingAdvanceView : public tweaks::AdvanceView {
public:
    std::array<bool, 6> ticks{false, true, false, false, false, false};
    std::vector<std::string> calls;
    bool busy = false;
    std::string messageTitle;
    std::vector<std::string> messages;

    void translateAtLoad(const std::string& programFolder) override { calls.push_back("translate " + programFolder); }
    bool isTicked(int index) const override { return ticks.at(static_cast<std::size_t>(index)); }
    void setApplyBusy(bool value) override
    {
        busy = value;
        calls.push_back(value ? "busy" : "idle");
    }
    void showMessage(const std::string& title, const std::string& text) override
    {
        messageTitle = title;
        messages.push_back(text);
        calls.push_back("message");
    }
    void closeWindow() override { calls.push_back("close"); }
    void showMainWindow() override { calls.push_back("show main"); }
};

// The interface thread of the tests: posted routines wait until the test runs them.
class RecordingAdvanceHost : public tweaks::AdvanceHost {
public:
    std::vector<std::string> aloneMessages;

    void post(std::function<void()> routine) override
    {
        std::lock_guard lock(m_mutex);
        m_posted.push_back(std::move(routine));
    }
    void showMessageAlone(const std::string&, const std::string& text) override { aloneMessages.push_back(text); }
    void log(const std::string&) override {}

    // Waits for the worker, then runs what it posted.
    void settle()
    {
        tweaks::waitForAdvancedActions();
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(m_mutex);
            posted.swap(m_posted);
        }
        for (const auto& routine : posted)
            routine();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_posted;
};
