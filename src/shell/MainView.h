#pragma once

// What the main window shows and what it is asked, for MainPresenter: its controls by name,
// its timers, and the few things only a toolkit can do (the translation of its controls,
// the window's shape, the tray icon, the messages). Plain C++: the Qt window and a Win32
// one implement it the same way.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The controls the behaviour reads and writes, by their names on the form. Timer1 is here
// for its Tag, which holds a figure of the memory tick.
#define PELMAR_MAIN_CONTROLS(X)                                                                 \
    X(Label1) X(Label2) X(Label7) X(Label8) X(Label9) X(Label10) X(Label11) X(Label12)          \
    X(Label13) X(Label14) X(Label15) X(Label16) X(Label17) X(Label23) X(Label24) X(Label25)     \
    X(lblApplyStatus) X(lblMinutesError) X(Image3) X(Shape1) X(Shape4)                          \
    X(RamLibre) X(RamOqp) X(Bar) X(PelmarPBar1) X(Slider1) X(Text3)                             \
    X(Rey3) X(Rey4) X(Reybox3) X(PelmarCB6) X(PelmarCB7) X(PelmarCB8) X(PelmarCB9) X(PelmarCB10) \
    X(Option1) X(Option2) X(Check1) X(Check2) X(Check3) X(Check4) X(Check5) X(Check6) X(Check7) \
    X(Frame1) X(Frame2) X(Frame3) X(Frame4) X(Frame5)                                           \
    X(ButtonPlus2) X(ButtonPlus3) X(ButtonPlus4) X(ButtonPlus5) X(ButtonPlus6) X(Timer1)

enum class Control {
#define PELMAR_CONTROL_ID(name) name,
    PELMAR_MAIN_CONTROLS(PELMAR_CONTROL_ID)
#undef PELMAR_CONTROL_ID
};

inline constexpr std::array kControlNames = {
#define PELMAR_CONTROL_NAME(name) #name,
    PELMAR_MAIN_CONTROLS(PELMAR_CONTROL_NAME)
#undef PELMAR_CONTROL_NAME
};

inline constexpr const char* controlName(Control control)
{
    return kControlNames[static_cast<std::size_t>(control)];
}

// The window's timers. Settle and Schedule fire once for each start.
enum class Timer { Timer1, Timer2, Timer3, Timer4, Settle, Schedule };

// The intervals the timers are made with, in milliseconds.
inline constexpr int designInterval(Timer timer)
{
    switch (timer) {
    case Timer::Timer1: return 500;
    case Timer::Timer2: return 100;
    case Timer::Timer3: return 1000;
    case Timer::Timer4: return 250;
    case Timer::Settle:
    case Timer::Schedule: return 0;
    }
    return 0;
}

class MainView {
public:
    virtual ~MainView() = default;

    // A control's caption (a label's or a box's text, the edit box's contents), tool tip,
    // visibility and Tag.
    virtual void setCaption(Control control, const std::string& text) = 0;
    virtual std::string caption(Control control) = 0;
    virtual void setControlToolTip(Control control, const std::string& text) = 0;
    virtual void setControlVisible(Control control, bool visible) = 0;
    virtual void setTag(Control control, const std::string& text) = 0;
    virtual std::string tag(Control control) = 0;
    // A box or option: ticked counts only in its checked state. Unticking an option leaves
    // the other one as it is, so that neither can be chosen (the design state).
    virtual bool isChecked(Control control) = 0;
    virtual void setChecked(Control control, bool checked) = 0;
    // A bar's or the slider's value. A bar's may raise the Overflow run-time error
    // (runtime::RunTimeError) and reads back capped at its maximum.
    virtual void setValue(Control control, int value) = 0;
    virtual int value(Control control) = 0;

    // Starting a timer that runs starts its interval again.
    virtual void setInterval(Timer timer, int milliseconds) = 0;
    virtual void start(Timer timer) = 0;
    virtual void stop(Timer timer) = 0;
    virtual bool isActive(Timer timer) = 0;

    // The window itself.
    virtual void showWindow() = 0;
    virtual void closeWindow() = 0;
    virtual bool windowHidden() = 0;
    virtual void showMainWindow() = 0; // shown as it was, in front, active
    // A second start's request: the window shown as it was, out of the tray if there, in
    // front and active, with the desktop's activation token where the start had one.
    virtual void bringForward(const std::string& activation)
    {
        static_cast<void>(activation);
        showMainWindow();
    }
    virtual void setWindowEnabled(bool enabled) = 0;
    virtual bool windowEnabled() = 0;
    virtual void setAlwaysOnTop(bool above) = 0;
    // Whether the desktop can keep a window above the others (not on Wayland).
    virtual bool canStayOnTop() { return true; }
    virtual void applyWindowShape() = 0; // the rounded corners
    virtual void centreOnScreen() = 0;
    virtual void repaintWindow() = 0;

    // The monitor aiMemCpu1: its histories cleared; its refresh, on or off.
    virtual void clearMonitorHistory() = 0;
    virtual void setMonitorEnabled(bool enabled) = 0;
    virtual bool monitorEnabled() = 0;

    // The translation of the controls at load: the run-time texts and the window's own
    // captions exported into the master language file, then the captions of the file in use
    // imported. After it, and after a change of language, controls without a caption of
    // their own are named for assistive technology after the captions that label them.
    virtual void translateAtLoad() = 0;
    virtual void nameForAssistiveTechnology() = 0;

    // The language list File1: the names it shows, in this order (the selected one stays
    // selected while it is listed), the selected name (empty when none is), and whether
    // the list can be used.
    virtual void showLanguageNames(const std::vector<std::string>& names) = 0;
    virtual std::string selectedLanguageName() = 0;
    virtual void setLanguageListEnabled(bool enabled) = 0;

    // The notification area: the window hidden to it (minimised where there is none), a
    // message from its icon (false when there is no icon), the tray menu's statistics and
    // translation, and the icon removed at the end.
    virtual void hideToTray() = 0;
    virtual bool showTrayMessage(const std::string& text) = 0;
    virtual void setTrayStatistics(const std::string& freeText, const std::string& usedText) = 0;
    virtual void retranslateTray() = 0;
    virtual void removeTrayIcon() = 0;

    // The advanced window, opened; its "&Fermer" calls MainPresenter::advanceClosed.
    virtual void openAdvanceWindow() = 0;
    virtual bool advanceWindowOpen() = 0;

    // Messages that do not stop the window: nothing opens `target` (CannotOpen), or what the
    // Configuration or the Boost panel could not apply, one line each.
    virtual void tellCannotOpen(const std::string& target) = 0;
    virtual void showConfigurationProblems(const std::string& text) = 0;
    // What the Boost panel's Apply did with each box, one line each: information, not a
    // warning, where the toolkit tells them apart.
    virtual void showBoostOutcome(const std::string& text) { showConfigurationProblems(text); }
    // Text3 focused with its text selected, for a correction.
    virtual void selectText3() = 0;

    // The user's locale's decimal separator.
    virtual std::string decimalSeparator() = 0;
    // A line of the window's debug log, which the user never sees.
    virtual void log(const std::string& line) = 0;
};
