/*
 * Stands in for the tray's two views, so that a presenter can be driven without a real window or
 * shell. What the presenter asks for is appended as short lines to one vector, which a test then
 * compares with the sequence it expects. The icon's view owns that vector and the menu's view
 * borrows it. The icon's view also keeps the added records, so that adding, finding and removing
 * give answers that depend on each other.
 */
#pragma once

#include "tray/TrayIconView.h"
#include "tray/TrayMenuView.h"

#include <functional>
#include <string>
#include <vector>

// frmMenu as the presenter's tests see it: what it was asked, a line each, into a log it
// shares with the icon's view so that the order across both shows.
class RecordingTrayMenuView : public tray::TrayMenuView {
public:
    // Keeps a reference to the log, so the vector must outlive this view.
    explicit RecordingTrayMenuView(std::vector<std::string>& calls) : m_calls(calls) {}

    std::string freeText, usedText;
    std::function<void()> whileOpen; // runs inside the pop-up

    void translateAtLoad(const std::string& programFolder) override { m_calls.push_back("load " + programFolder); }
    void translate() override { m_calls.push_back("translate"); }
    void setStatistics(const std::string& free, const std::string& used) override
    {
        freeText = free;
        usedText = used;
        m_calls.push_back("statistics");
    }
    // The line is logged before whileOpen runs, so whatever the hook sets off is logged after it.
    void popUp(tray::TrayItem defaultItem) override
    {
        m_calls.push_back(defaultItem == tray::TrayItem::retour ? "pop up, default retour" : "pop up");
        if (whileOpen)
            whileOpen();
    }
    void open(const std::string& target) override { m_calls.push_back("open " + target); }

private:
    std::vector<std::string>& m_calls;
};

// The main window and a notification area that holds icons by window and id.
class RecordingTrayIconView : public tray::TrayIconView {
public:
    std::vector<std::string> calls;
    bool area = true;
    bool refuseAdd = false;
    std::vector<tray::NotifyIconData> icons;
    std::string balloonTitle;

    bool hasNotificationArea() const override { return area; }
    // Logged before the outcome is known: a refused add, or a second one for the same window and
    // id, still leaves its line.
    bool addIcon(const tray::NotifyIconData& record) override
    {
        calls.push_back("add");
        if (refuseAdd || hasIcon(record))
            return false;
        icons.push_back(record);
        return true;
    }
    bool removeIcon(const tray::NotifyIconData& record) override
    {
        calls.push_back("remove");
        for (auto it = icons.begin(); it != icons.end(); ++it)
            if (same(*it, record)) {
                icons.erase(it);
                return true;
            }
        return false;
    }
    // Leaves no line, so a lookup never disturbs the expected sequence.
    bool hasIcon(const tray::NotifyIconData& key) const override
    {
        for (const tray::NotifyIconData& icon : icons)
            if (same(icon, key))
                return true;
        return false;
    }
    bool showBalloon(const tray::NotifyIconData& key, const std::string& title, const std::string& text) override
    {
        if (!hasIcon(key))
            return false;
        balloonTitle = title;
        calls.push_back("balloon " + text);
        return true;
    }
    void hideMainWindow() override { calls.push_back("hide"); }
    void minimiseMainWindow() override { calls.push_back("minimise"); }
    void showMainWindow() override { calls.push_back("show"); }
    void quit() override { calls.push_back("quit"); }
    void log(const std::string&) override {}

private:
    // Window and id alone identify an icon; tip, flags and handle play no part.
    static bool same(const tray::NotifyIconData& a, const tray::NotifyIconData& b)
    {
        return a.hWnd == b.hWnd && a.uID == b.uID;
    }
};
