#pragma once

#include "links/Opener.h"
#include "optimiser/MemoryTick.h"
#include "optimiser/OptimisationRun.h"
#include "optimiser/ThreadedBlock.h"
#include "optimiser/TimedOptimisation.h"
#include "settings/Configuration.h"
#include "shell/ConfigurationPanel.h"
#include "shell/HelpFile.h"
#include "shell/MainView.h"
#include "tweaks/ShutdownTweaks.h"

#include <functional>
#include <future>
#include <optional>
#include <string>

namespace platform {
class Desktop;
class System;
}

// The main window's behaviour over its view: the start-up order, the panels, the work of
// each timer, the optimisation run, the Boost panel's apply and its progress, the
// Configuration panel, the language choice, the help and the links, the texts the window
// composes itself and the hand-over to the tray and the advanced window. The view forwards
// its events to the routines below, named after the controls that raise them.
class MainPresenter : private optimiser::MemoryDisplay,
                      private optimiser::RunDisplay,
                      private optimiser::TimedRunHost,
                      private ConfigurationEffects {
public:
    // `programFolder` holds Lang/ and Help/; `programPath` is the program itself, for start
    // at login; `now` the clock of the timed runs.
    MainPresenter(MainView& view, platform::Desktop& desktop, platform::System& system, std::string programFolder,
                  std::string programPath,
                  std::function<optimiser::TimePoint()> now = [] { return std::chrono::steady_clock::now(); });
    ~MainPresenter();
    MainPresenter(const MainPresenter&) = delete;
    MainPresenter& operator=(const MainPresenter&) = delete;

    // The start-up sequence. false when another instance already runs: the window has been
    // closed and the program is to end at once, showing nothing.
    bool load();
    // Shows the window after load(), or, with "Lancer réduit" applied, hides it to the tray.
    void showAtStart();
    // The window closes, whatever closed it: the run is abandoned, the tray icon removed, and
    // the block is back with the system before this returns, so that what the end does next
    // reads the memory figures without it; then the one-instance lock is given back. A
    // second call does nothing.
    void Form_Unload();

    // Asks ahead what opens the help and the links; the tray menu opens through it too.
    links::Opener& opener() { return m_opener; }

    void navigationClick(Control button);
    void showPanel(Control panel);
    void ReyCommand2_Click(); // "&Optimisez"
    void ReyCommand3_Click(); // to the tray
    void PelmarCmd1_Click();  // "&Options Avancées"
    void advanceClosed();
    void PelmarCmd2_Click();  // the Boost panel's apply
    void Slider1_Change(int value);
    void xpcmdbutton1_Click(); // the Configuration panel's "&Appliquer"
    void Text3_Change();
    void Check1_Click();       // "Optimisez chaque"
    void image2_Click();       // the help choice
    void Label15_Click();      // the home page
    void Label16_Click();      // the mail address
    void Label24_Click();      // "EN"
    void Label25_Click();      // "FR"
    void Check7_Click();       // "Changer": the language list usable, and listed again
    void ButtonPlus1_Click();  // "&OK": the selected language file in use at once

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void SettleTimer_Timer();
    void ScheduleTimer_Timer();

    // A change of language, after the view translated its controls: the composed texts, the
    // tray menu, and the figures of the memory and up-time ticks at once.
    void languageChanged();

private:
    void askOpeners();
    void open(const std::string& target);
    void openHelp(HelpLanguage language);
    void showSystemLines();
    void fillLanguageList();
    void setIdleOptimisationPanel();
    tweaks::TweakTicks tweakTicks();
    void readTweakState();
    void showBoostOutcome(const std::vector<platform::ShutdownResult>& results);
    void showComposedTexts();
    void showApplyMessages();
    void restoreConfiguration();
    void showConfiguration(const PanelControls& controls);
    PanelControls configurationControls();

    // The memory tick's writes.
    void setTotalMegabytesSlot(const std::string& text) override;
    void setTotalText(const std::string& caption) override;
    void setUsedText(const std::string& caption) override;
    void setTotalBytesSlot(const std::string& text) override;
    void setFreeText(const std::string& caption) override;
    void setFreeBarValue(std::int32_t value) override;
    std::int32_t freeBarValue() override;
    void setUsedBarValue(std::int32_t value) override;
    void copyFiguresToTrayMenu() override;
    void repaintWindow() override;

    // The optimisation run's reads and writes.
    void setProgressCaptionShown(bool shown) override;
    void setProgressCaption(const std::string& caption) override;
    void setBarShown(bool shown) override;
    void setBarValue(int value) override;
    int barValue() override;
    void setMonitorEnabled(bool enabled) override;
    bool turboTicked() override;
    bool optimisedTicked() override;
    std::string totalMegabytesSlot() override;
    std::string totalBytesSlot() override;
    void startProgressTimer() override;
    void setProgressInterval(int milliseconds) override;
    void stopProgressTimer() override;
    optimiser::MemorySample sampleMemory() override;
    void startSettleWait(int milliseconds) override;
    void announce(const std::string& text) override;
    void repaintAfterError(const std::string& reason) override;

    // The timed runs' reads and writes.
    optimiser::RunConditions runConditions() override;
    void startTimedRun() override;
    void armScheduleTimer(std::chrono::milliseconds delay) override;
    void stopScheduleTimer() override;

    // The configuration put in force.
    bool setAlwaysOnTop(bool above) override;
    void setTimedRuns(bool timed, int minutes) override;

    MainView& m_view;
    platform::Desktop& m_desktop;
    bool m_hearsSecondStarts = false; // the desktop brings second starts' requests here
    platform::System& m_system;
    const std::string m_programFolder;
    const std::string m_programPath;
    links::Opener m_opener;
    optimiser::ThreadedBlock m_block;
    optimiser::OptimisationRun m_run;
    optimiser::TimedOptimisation m_timed;
    settings::Configuration m_configuration; // the one in force
    // The messages of the last "&Appliquer" of the Configuration panel, if any.
    std::optional<lang::Text> m_applyStatus;
    std::optional<lang::Text> m_minutesError;
    bool m_unloaded = false;
    // The Boost panel's settings where the system has its own (Linux): changed on a worker,
    // since asking for rights may wait on a password; told once the progress has ended too.
    std::future<std::vector<platform::ShutdownResult>> m_boostWork;
    bool m_waitingForBoost = false; // the progress has ended, the work is not back yet
};
