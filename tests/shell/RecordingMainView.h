/*
 * Stands in for the main window when the presenter is tested: commands arriving through the
 * MainView interface land in public fields, and the queries answer mostly from those same fields.
 * A test can therefore prepare the state, drive the presenter, then read what became of it.
 * Controls and timers are keys into maps, so what the presenter sets is what it later reads back.
 * The order of the larger operations is kept in `steps`; plain setters leave no trace there, so
 * for them a test sees the last value and not the sequence.
 */
#pragma once

#include "shell/MainView.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A main window that keeps what it is told and records what it is asked, for the
// presenter's tests: no toolkit, no window.
class RecordingMainView : public MainView {
public:
    // start() and stop() leave the interval alone, and `starts` goes up even when the timer is
    // already active: start, start, stop gives active false and starts 2. A test can so tell a
    // restart from a timer left running.
    struct TimerState {
        int interval = 0;
        bool active = false;
        int starts = 0;
    };

    // caption(), tag(), isChecked() and value() look up with operator[], so asking for a control
    // that was never set adds an entry with empty text, false or 0. A test that counts a map's
    // entries must allow for that.
    std::map<Control, std::string> captions, toolTips, tags;
    std::map<Control, bool> visible, checked;
    std::map<Control, int> values;
    std::map<Timer, TimerState> timers;

    bool shown = false;
    bool closed = false;
    bool hidden = true; // not shown yet, or in the tray
    bool enabled = true;
    bool above = false;
    bool keepsAbove = true; // the desktop can keep a window above the others
    std::vector<std::string> activations; // the second starts' requests, with their tokens
    bool monitorOn = false;
    int monitorClears = 0;
    bool trayIconPlaced = false;
    std::vector<std::string> trayMessages;
    std::pair<std::string, std::string> trayStatistics;
    int trayRetranslations = 0;
    bool trayIconRemoved = false;
    bool advanceOpen = false;
    std::vector<std::string> cannotOpen; // targets nothing opened, in order
    std::vector<std::string> problems;   // the Configuration panel's messages
    int text3Selections = 0;
    // The language list: its names, the selected one (empty: none) and whether it is usable.
    std::vector<std::string> languageNames;
    // A test writes this to play the user's choice. The overrides never set it to a name;
    // showLanguageNames() can clear it.
    std::string selectedLanguage;
    bool languageListEnabled = false;
    // The toolkit's steps of the load and of the later work, in order.
    std::vector<std::string> steps;
    std::vector<std::string> logLines;
    // What the import of the controls' captions does, for a test that gives it a file.
    std::function<void(RecordingMainView&)> import;

    RecordingMainView()
    {
        // Gives each of these timers an entry before active() looks one up, since at() throws for
        // a missing key. A timer left out of this list makes active() throw until something else
        // creates its entry.
        for (Timer t : {Timer::Timer1, Timer::Timer2, Timer::Timer3, Timer::Timer4, Timer::Settle, Timer::Schedule})
            timers[t].interval = designInterval(t);
        // Any other control reads as 0 until it is set.
        values[Control::Slider1] = 35;
    }

    bool isVisible(Control c) const
    {
        // Looks up with find() because the method is const. A control whose visibility was never
        // set counts as not visible, whatever the form's design says.
        const auto it = visible.find(c);
        return it != visible.end() && it->second;
    }
    bool active(Timer t) const { return timers.at(t).active; }

    void setCaption(Control c, const std::string& text) override { captions[c] = text; }
    std::string caption(Control c) override { return captions[c]; }
    void setControlToolTip(Control c, const std::string& text) override { toolTips[c] = text; }
    void setControlVisible(Control c, bool v) override { visible[c] = v; }
    void setTag(Control c, const std::string& text) override { tags[c] = text; }
    std::string tag(Control c) override { return tags[c]; }
    bool isChecked(Control c) override { return checked[c]; }
    void setChecked(Control c, bool v) override { checked[c] = v; }
    // The bars hold anything above 100 as 100, as the progress bars do.
    void setValue(Control c, int v) override { values[c] = c == Control::Slider1 ? v : std::min(v, 100); }
    int value(Control c) override { return values[c]; }

    void setInterval(Timer t, int milliseconds) override { timers[t].interval = milliseconds; }
    void start(Timer t) override
    {
        timers[t].active = true;
        ++timers[t].starts;
    }
    void stop(Timer t) override { timers[t].active = false; }
    bool isActive(Timer t) override { return timers[t].active; }

    // Leaves no entry in `steps`, unlike showMainWindow(), which in turn leaves `shown` as it is.
    void showWindow() override
    {
        shown = true;
        hidden = false;
    }
    void closeWindow() override { closed = true; }
    bool windowHidden() override { return hidden; }
    void bringForward(const std::string& activation) override
    {
        // One request leaves three marks: its token here, then a step and `hidden` false through
        // showMainWindow().
        activations.push_back(activation);
        showMainWindow();
    }
    void showMainWindow() override
    {
        hidden = false;
        steps.push_back("showMainWindow");
    }
    void setWindowEnabled(bool v) override { enabled = v; }
    bool windowEnabled() override { return enabled; }
    void setAlwaysOnTop(bool v) override { above = v; }
    bool canStayOnTop() override { return keepsAbove; }
    void applyWindowShape() override { steps.push_back("applyWindowShape"); }
    void centreOnScreen() override { steps.push_back("centreOnScreen"); }
    void repaintWindow() override { steps.push_back("repaintWindow"); }

    void clearMonitorHistory() override { ++monitorClears; }
    void setMonitorEnabled(bool v) override { monitorOn = v; }
    bool monitorEnabled() override { return monitorOn; }

    void translateAtLoad() override
    {
        // Noted before the import runs, so steps that the import itself causes come after this
        // one. Calling an empty std::function would throw, hence the check.
        steps.push_back("translateAtLoad");
        if (import)
            import(*this);
    }
    void showLanguageNames(const std::vector<std::string>& names) override
    {
        steps.push_back("showLanguageNames");
        // The selection survives a new list only if its name is still there: with "English"
        // selected, a list of "French" alone clears it, while a list holding both keeps it.
        if (std::find(names.begin(), names.end(), selectedLanguage) == names.end())
            selectedLanguage.clear();
        languageNames = names;
    }
    std::string selectedLanguageName() override { return selectedLanguage; }
    void setLanguageListEnabled(bool enabled) override { languageListEnabled = enabled; }
    void nameForAssistiveTechnology() override { steps.push_back("nameForAssistiveTechnology"); }

    void hideToTray() override
    {
        hidden = true;
        trayIconPlaced = true;
        steps.push_back("hideToTray");
    }
    bool showTrayMessage(const std::string& text) override
    {
        // Messages are refused until hideToTray() has placed the icon and again after
        // removeTrayIcon(); a refused text is not recorded.
        if (!trayIconPlaced)
            return false;
        trayMessages.push_back(text);
        return true;
    }
    void setTrayStatistics(const std::string& freeText, const std::string& usedText) override
    {
        trayStatistics = {freeText, usedText};
    }
    void retranslateTray() override { ++trayRetranslations; }
    void removeTrayIcon() override
    {
        // Stays true if the icon is placed again later, so it tells that a removal took place, not
        // that the icon is absent now.
        trayIconRemoved = true;
        trayIconPlaced = false;
    }

    void openAdvanceWindow() override
    {
        // Nothing in the class resets this; a test that needs the window closed again sets the
        // field itself.
        advanceOpen = true;
        steps.push_back("openAdvanceWindow");
    }
    bool advanceWindowOpen() override { return advanceOpen; }

    void tellCannotOpen(const std::string& target) override { cannotOpen.push_back(target); }
    void showConfigurationProblems(const std::string& text) override { problems.push_back(text); }
    void selectText3() override { ++text3Selections; }

    // Fixed, so that the texts a test expects do not depend on the machine's locale.
    std::string decimalSeparator() override { return "."; }
    void log(const std::string& line) override { logLines.push_back(line); }
};
