#include "MainPresenter.h"

#include "lang/LanguageChange.h"
#include "lang/LanguageFolders.h"
#include "lang/ModTrans.h"
#include "links/Links.h"
#include "optimiser/UpTime.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "runtime/RunTimeError.h"
#include "settings/Application.h"
#include "shell/Navigation.h"
#include "shell/SystemInfo.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

constexpr Control kTweakBoxes[] = {Control::PelmarCB6, Control::PelmarCB7, Control::PelmarCB8, Control::PelmarCB9,
                                   Control::PelmarCB10};

bool fileExists(const std::string& utf8Path)
{
    std::error_code error;
    return std::filesystem::exists(
        std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8Path.data()), utf8Path.size())), error);
}

} // namespace

MainPresenter::MainPresenter(MainView& view, platform::Desktop& desktop, platform::System& system,
                             std::string programFolder, std::string programPath,
                             std::function<optimiser::TimePoint()> now)
    : m_view(view),
      m_desktop(desktop),
      m_system(system),
      m_programFolder(std::move(programFolder)),
      m_programPath(std::move(programPath)),
      m_opener(desktop),
      m_run(*this, m_block),
      m_timed(*this, std::move(now))
{
}

MainPresenter::~MainPresenter()
{
    if (m_hearsSecondStarts)
        m_desktop.onShowRequested({});
}

bool MainPresenter::load()
{
    m_view.start(Timer::Timer1);
    m_view.start(Timer::Timer3);
    m_view.start(Timer::Timer4); // its first progress runs unseen from the bar's design position

    // One instance only: a second one ends at once and shows nothing of its own, but first
    // asks the copy that runs to bring its window forward. A lock that cannot be made is no
    // copy that runs: the program starts, and says so.
    switch (m_desktop.acquireInstanceLock(settings::kApplicationTitle)) {
    case platform::InstanceLock::HeldElsewhere:
        if (!m_desktop.askHolderToShow(settings::kApplicationTitle))
            m_view.log("the copy that runs could not be asked to show its window");
        m_view.closeWindow();
        return false;
    case platform::InstanceLock::Unavailable:
        std::fprintf(stderr, "%s\n", lang::text(lang::Text::InstanceLockUnavailable).c_str());
        break;
    case platform::InstanceLock::Acquired:
        m_desktop.onShowRequested([this](const std::string& activation) { m_view.bringForward(activation); });
        m_hearsSecondStarts = true;
        break;
    }
    askOpeners();
    showSystemLines();
    m_view.stop(Timer::Timer2); // no optimisation run yet
    // The monitor's histories cleared, and its refresh switched on by toggling Enabled.
    m_view.clearMonitorHistory();
    m_view.setMonitorEnabled(!m_view.monitorEnabled());
    setIdleOptimisationPanel();
    readTweakState();
    m_view.applyWindowShape();
    // The window is never seen untranslated; the texts it composes follow the import.
    m_view.translateAtLoad();
    showComposedTexts();
    // From here on errors are ignored: a missing "Lang" folder leaves the list empty.
    fillLanguageList();
    restoreConfiguration();
    m_view.centreOnScreen();
    return true;
}

void MainPresenter::showAtStart()
{
    if (m_configuration.startHidden)
        m_view.hideToTray();
    else
        m_view.showWindow();
}

void MainPresenter::Form_Unload()
{
    if (std::exchange(m_unloaded, true))
        return;
    // A block being written is given back before anything else ends.
    m_run.abandon();
    m_opener.abandon();
    // A request for rights still open is ended: the end does not wait on a password.
    if (m_boostWork.valid() && m_boostWork.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        m_system.endReclaim();
    m_view.removeTrayIcon();
    m_block.waitForTheRelease();
    // No window of this copy shows again: a new start may run while the end goes on.
    m_desktop.releaseInstanceLock();
}

void MainPresenter::navigationClick(Control button)
{
    for (const PanelButton& row : kNavigation)
        if (row.button == button)
            showPanel(row.panel);
}

void MainPresenter::showPanel(Control panel)
{
    for (const PanelButton& row : kNavigation)
        m_view.setControlVisible(row.panel, row.panel == panel);
}

void MainPresenter::showSystemLines()
{
    std::string platformName, versionText, servicePack;
    GetSystemInfo(m_system, platformName, versionText, servicePack);
    const SystemLines lines = systemLines(platformName, versionText, servicePack, m_desktop.localHostName(),
                                          m_desktop.localHostAddress());
    m_view.setCaption(Control::Label2, lines.updateInfo);
    m_view.setCaption(Control::Label1, lines.version);
    m_view.setCaption(Control::Label7, lines.system);
    m_view.setCaption(Control::Label11, lines.machineName);
    m_view.setCaption(Control::Label12, lines.address);
}

void MainPresenter::setIdleOptimisationPanel()
{
    setBarShown(false);
    setProgressCaptionShown(false);
    m_view.setChecked(Control::Rey3, true);
}

tweaks::TweakTicks MainPresenter::tweakTicks()
{
    tweaks::TweakTicks ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = m_view.isChecked(kTweakBoxes[i]);
    return ticks;
}

// Ticks the boxes whose setting the registry, or the system's own setting, holds; a box
// ticked at design stays ticked.
void MainPresenter::readTweakState()
{
    const tweaks::TweakTicks ticks = m_system.shutdownOptions().registry
        ? tweaks::ReadTweakState(tweakTicks())
        : tweaks::readSettingsInForce(m_system, tweakTicks());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i])
            m_view.setChecked(kTweakBoxes[i], true);
}

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

} // namespace

// The registry rows at once; the system's own settings on a worker, their message once
// both the progress and the work are over.
void MainPresenter::PelmarCmd2_Click()
{
    const platform::ShutdownOptions& options = m_system.shutdownOptions();
    if (options.registry) {
        const std::vector<std::string> problems = tweaks::applyTweaks(tweakTicks());
        for (const std::string& problem : problems)
            m_view.log("boost: " + problem);
        if (!problems.empty())
            m_view.showConfigurationProblems(joined(problems));
    } else if (m_boostWork.valid()) {
        m_view.showConfigurationProblems(lang::text(lang::Text::BoostBusy));
        return;
    } else {
        const std::vector<platform::ShutdownChange> changes = tweaks::shutdownChanges(options, tweakTicks());
        try {
            m_boostWork = std::async(std::launch::async, [&system = m_system, changes] {
                return tweaks::changeShutdownSettings(system, changes);
            });
        } catch (const std::system_error& e) {
            m_view.log(std::string("boost: no worker thread: ") + e.what());
            std::promise<std::vector<platform::ShutdownResult>> failed;
            failed.set_value(tweaks::failedChanges(changes, e.what()));
            m_boostWork = failed.get_future();
        }
    }
    m_view.setValue(Control::PelmarPBar1, tweaks::kApplyProgressStart);
    m_view.setControlVisible(Control::Label23, true);
    m_view.setControlVisible(Control::PelmarPBar1, true);
    m_view.start(Timer::Timer4);
    m_view.setWindowEnabled(false); // no input until the progress ends; the timers keep running
}

// The progress steps; once it has ended, the ticks wait for the Boost work still at work.
void MainPresenter::Timer4_Timer()
{
    if (!m_waitingForBoost) {
        try {
            m_view.setValue(Control::PelmarPBar1, tweaks::applyProgressStep(m_view.value(Control::PelmarPBar1)));
        } catch (const runtime::RunTimeError& e) {
            m_view.log(std::string("apply progress step failed: ") + e.what());
        }
        if (!tweaks::applyProgressDone(m_view.value(Control::PelmarPBar1)))
            return;
        m_view.setControlVisible(Control::PelmarPBar1, false);
        m_view.setControlVisible(Control::Label23, false);
        m_view.setWindowEnabled(true);
        m_waitingForBoost = m_boostWork.valid();
    }
    if (m_waitingForBoost && m_boostWork.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_view.stop(Timer::Timer4);
    if (std::exchange(m_waitingForBoost, false))
        showBoostOutcome(m_boostWork.get());
}

void MainPresenter::showBoostOutcome(const std::vector<platform::ShutdownResult>& results)
{
    for (const platform::ShutdownResult& result : results)
        if (!result.detail.empty())
            m_view.log("boost: " + result.detail);
    const std::vector<std::string> lines = tweaks::shutdownOutcomeLines(m_system.shutdownOptions(), results);
    for (const std::string& line : lines)
        m_view.log("boost: " + line);
    m_view.showConfigurationProblems(joined(lines));
}

// The texts the window composes itself, after an import gave its controls the file's
// captions: the system lines always describe this machine, Label17 the slider's value.
void MainPresenter::showComposedTexts()
{
    showSystemLines();
    Slider1_Change(m_view.value(Control::Slider1));
    m_run.retranslate();
    m_view.nameForAssistiveTechnology();
    showApplyMessages();
    // Where the desktop cannot keep a window above, "Toujours visible" says why (the view
    // has disabled it).
    if (!m_view.canStayOnTop())
        m_view.setControlToolTip(Control::Check4, lang::text(lang::Text::ConfigNoStayOnTop));
}

// The messages of the last "&Appliquer" of the Configuration panel, in the language in force.
void MainPresenter::showApplyMessages()
{
    m_view.setCaption(Control::lblApplyStatus, m_applyStatus ? lang::text(*m_applyStatus) : std::string());
    m_view.setCaption(Control::lblMinutesError, m_minutesError ? lang::text(*m_minutesError) : std::string());
    m_view.setControlVisible(Control::lblMinutesError, m_minutesError.has_value());
}

// The "*.lng" files of the language folders; a file added since the start shows up.
void MainPresenter::fillLanguageList()
{
    m_view.showLanguageNames(lang::languageFolders(m_programFolder).names());
}

void MainPresenter::Check7_Click()
{
    const bool ticked = m_view.isChecked(Control::Check7);
    m_view.setLanguageListEnabled(ticked);
    if (ticked)
        fillLanguageList();
}

// With "Changer" ticked, the file of the selected name (the user's when there is one;
// nothing selected: the folder) becomes the setting and the language in use; every open
// window translates itself from it at once, this one through languageChanged().
void MainPresenter::ButtonPlus1_Click()
{
    if (!m_view.isChecked(Control::Check7))
        return;
    const std::string path = lang::languageFolders(m_programFolder).pathOf(m_view.selectedLanguageName());
    ModTrans::writeLanguageSetting(m_desktop, path);
    lang::LanguageChange::instance().announce(path);
}

void MainPresenter::languageChanged()
{
    showComposedTexts();
    m_view.retranslateTray();
    Timer1_Timer();
    Timer3_Timer();
}

// The icon goes to the notification area and the window hides; where there is no
// notification area the window is minimised instead, so it can always come back.
void MainPresenter::ReyCommand3_Click()
{
    m_view.hideToTray();
}

// Which help files and links the system can open, asked once, early and off the interface
// thread: a click never waits on another program.
void MainPresenter::askOpeners()
{
    std::vector<std::string> targets;
    for (const HelpLanguage language : {HelpLanguage::French, HelpLanguage::English}) {
        targets.push_back(compiledHelp(m_programFolder, language));
        targets.push_back(helpPages(m_programFolder, language));
    }
    targets.push_back(links::kHomePage);
    targets.push_back(links::mailLink({}));
    m_opener.ask(std::move(targets));
}

void MainPresenter::open(const std::string& target)
{
    if (!m_opener.open(target))
        m_view.tellCannotOpen(target);
}

void MainPresenter::openHelp(HelpLanguage language)
{
    open(helpFile(
        m_programFolder, language, [this](const std::string& path) { return m_opener.canOpen(path).value_or(false); },
        fileExists));
    m_view.setControlVisible(Control::Shape4, false);
    m_view.setControlVisible(Control::Label24, false);
    m_view.setControlVisible(Control::Label25, false);
}

void MainPresenter::image2_Click()
{
    m_view.setControlVisible(Control::Shape4, true);
    m_view.setControlVisible(Control::Label24, true);
    m_view.setControlVisible(Control::Label25, true);
}

void MainPresenter::Label15_Click()
{
    open(links::kHomePage);
}

void MainPresenter::Label16_Click()
{
    open(links::mailLink(lang::text(lang::Text::MailSubject)));
}

void MainPresenter::Label24_Click()
{
    openHelp(HelpLanguage::English);
}

void MainPresenter::Label25_Click()
{
    openHelp(HelpLanguage::French);
}

// "&Options Avancées": the advanced window opens and the main window steps aside until
// its "&Fermer" brings it back.
void MainPresenter::PelmarCmd1_Click()
{
    m_view.openAdvanceWindow();
    m_view.hideToTray();
}

void MainPresenter::advanceClosed()
{
    m_view.showMainWindow();
}

void MainPresenter::ReyCommand2_Click()
{
    if (m_run.holdsBlock()) {
        m_view.log("optimisation click ignored: a block is being made or held");
        return;
    }
    for (const std::string& failure : cleanUpForRun(m_configuration, m_desktop))
        m_view.log("run clean-up: " + failure);
    if (const auto bytes =
            m_run.start(m_view.decimalSeparator(), {m_system.obtainableMemory(), m_system.memoryLimit()}))
        m_view.log("optimisation block of " + std::to_string(*bytes) + " bytes being written");
}

void MainPresenter::Timer2_Timer()
{
    const bool filling = m_run.isFilling();
    const bool complete = m_run.tick();
    if (filling && !m_run.isFilling())
        m_view.log("optimisation block written, being given back");
    if (complete)
        m_view.log("optimisation run complete");
}

void MainPresenter::SettleTimer_Timer()
{
    m_run.settled();
}

void MainPresenter::ScheduleTimer_Timer()
{
    switch (m_timed.timerFired()) {
    case optimiser::TimedRun::NotDue:
    case optimiser::TimedRun::Started:
        break;
    case optimiser::TimedRun::SkippedRunning:
        m_view.log("timed run skipped: a run is in progress");
        break;
    case optimiser::TimedRun::SkippedDisabled:
        m_view.log("timed run skipped: the window waits for the Boost progress");
        break;
    case optimiser::TimedRun::SkippedAdvanced:
        m_view.log("timed run skipped: the advanced window is open");
        break;
    }
}

void MainPresenter::Slider1_Change(int value)
{
    const std::string text = optimiser::sliderCaption(value);
    m_view.setCaption(Control::Label17, text);
    m_view.setControlToolTip(Control::Slider1, text);
}

// "&Appliquer": nothing changes while Text3 is refused; otherwise the choices are saved and
// put in force, and the panel says what could not be.
void MainPresenter::xpcmdbutton1_Click()
{
    const ApplyResult result = applyConfiguration(configurationControls(), m_desktop, *this, m_programPath);
    m_minutesError = result.minutesError;
    m_applyStatus = result.status;
    showApplyMessages();
    m_view.log("apply: the panel says " + lang::text(result.status));
    if (result.minutesError)
        m_view.selectText3();
    if (result.applied) {
        m_configuration = *result.applied;
        showConfiguration(panelControls(m_configuration));
    }
    if (result.problems.empty())
        return;
    // The panel's line has room for one short sentence; what could not be applied, with its
    // folder or file, is said in full beside it, without stopping the window.
    std::string text;
    for (const std::string& problem : result.problems) {
        m_view.log("apply: " + problem);
        text += (text.empty() ? "" : "\n") + problem;
    }
    m_view.showConfigurationProblems(text);
}

// Timed runs are made only with "&Automatique": ticking the box with no method chosen
// chooses it.
void MainPresenter::Check1_Click()
{
    PanelControls controls = configurationControls();
    chooseMethodForTimedRuns(controls);
    m_view.setChecked(Control::Option1, controls.option1);
}

void MainPresenter::Text3_Change()
{
    m_view.setControlVisible(Control::lblMinutesError, false);
}

// The saved choices, shown after the language import (which would otherwise set Text3) and
// put in force without a click.
void MainPresenter::restoreConfiguration()
{
    std::vector<std::string> problems;
    const std::optional<settings::Configuration> saved =
        ::restoreConfiguration(m_desktop, *this, m_programPath, problems);
    for (const std::string& problem : problems)
        m_view.log("configuration at start: " + problem);
    if (!saved)
        return;
    m_configuration = *saved;
    showConfiguration(panelControls(m_configuration));
}

void MainPresenter::showConfiguration(const PanelControls& controls)
{
    m_view.setChecked(Control::Option1, controls.option1);
    m_view.setChecked(Control::Option2, controls.option2);
    m_view.setChecked(Control::Check4, controls.check4);
    m_view.setChecked(Control::Check5, controls.check5);
    m_view.setChecked(Control::Check6, controls.check6);
    m_view.setChecked(Control::Check3, controls.check3);
    m_view.setChecked(Control::Check2, controls.check2);
    m_view.setChecked(Control::Check1, controls.check1);
    m_view.setCaption(Control::Text3, controls.text3);
}

PanelControls MainPresenter::configurationControls()
{
    PanelControls controls;
    controls.option1 = m_view.isChecked(Control::Option1);
    controls.option2 = m_view.isChecked(Control::Option2);
    controls.check4 = m_view.isChecked(Control::Check4);
    controls.check5 = m_view.isChecked(Control::Check5);
    controls.check6 = m_view.isChecked(Control::Check6);
    controls.check3 = m_view.isChecked(Control::Check3);
    controls.check2 = m_view.isChecked(Control::Check2);
    controls.check1 = m_view.isChecked(Control::Check1);
    controls.text3 = m_view.caption(Control::Text3);
    return controls;
}

bool MainPresenter::setAlwaysOnTop(bool above)
{
    if (!m_view.canStayOnTop())
        return !above;
    m_view.setAlwaysOnTop(above);
    return true;
}

void MainPresenter::setTimedRuns(bool timed, int minutes)
{
    m_timed.configure(timed, minutes);
}

optimiser::RunConditions MainPresenter::runConditions()
{
    return {m_view.isActive(Timer::Timer2) || m_run.holdsBlock(), !m_view.windowEnabled(),
            m_view.advanceWindowOpen()};
}

void MainPresenter::startTimedRun()
{
    m_view.log("timed optimisation run");
    ReyCommand2_Click();
}

void MainPresenter::armScheduleTimer(std::chrono::milliseconds delay)
{
    m_view.setInterval(Timer::Schedule, static_cast<int>(delay.count()));
    m_view.start(Timer::Schedule);
}

void MainPresenter::stopScheduleTimer()
{
    m_view.stop(Timer::Schedule);
}

void MainPresenter::Timer1_Timer()
{
    optimiser::memoryTick(m_system.memoryStatus(), m_view.decimalSeparator(), *this);
}

void MainPresenter::Timer3_Timer()
{
    m_view.setCaption(Control::Label13, optimiser::upTimeCaption(m_system.tickCount()));
}

void MainPresenter::setTotalMegabytesSlot(const std::string& text)
{
    m_view.setTag(Control::Timer1, text);
}

void MainPresenter::setTotalText(const std::string& caption)
{
    m_view.setCaption(Control::Label8, caption);
}

void MainPresenter::setUsedText(const std::string& caption)
{
    m_view.setCaption(Control::Label9, caption);
}

void MainPresenter::setTotalBytesSlot(const std::string& text)
{
    m_view.setTag(Control::Bar, text);
}

void MainPresenter::setFreeText(const std::string& caption)
{
    m_view.setCaption(Control::Label10, caption);
}

void MainPresenter::setFreeBarValue(std::int32_t value)
{
    m_view.setValue(Control::RamLibre, value);
}

std::int32_t MainPresenter::freeBarValue()
{
    return m_view.value(Control::RamLibre);
}

void MainPresenter::setUsedBarValue(std::int32_t value)
{
    m_view.setValue(Control::RamOqp, value);
}

// The tray menu's statistics entries follow Label10 and Label9.
void MainPresenter::copyFiguresToTrayMenu()
{
    m_view.setTrayStatistics(m_view.caption(Control::Label10), m_view.caption(Control::Label9));
}

void MainPresenter::repaintWindow()
{
    m_view.log("memory tick ended on its error path");
    m_view.repaintWindow();
}

// Label14 shown with the logo (Image3, Shape1) hidden, or the other way round.
void MainPresenter::setProgressCaptionShown(bool shown)
{
    m_view.setControlVisible(Control::Label14, shown);
    m_view.setControlVisible(Control::Image3, !shown);
    m_view.setControlVisible(Control::Shape1, !shown);
}

void MainPresenter::setProgressCaption(const std::string& caption)
{
    m_view.setCaption(Control::Label14, caption);
}

void MainPresenter::setBarShown(bool shown)
{
    m_view.setControlVisible(Control::Bar, shown);
}

void MainPresenter::setBarValue(int value)
{
    m_view.setValue(Control::Bar, value);
}

int MainPresenter::barValue()
{
    return m_view.value(Control::Bar);
}

void MainPresenter::setMonitorEnabled(bool enabled)
{
    m_view.setMonitorEnabled(enabled);
}

bool MainPresenter::turboTicked()
{
    return m_view.isChecked(Control::Rey4);
}

bool MainPresenter::optimisedTicked()
{
    return m_view.isChecked(Control::Reybox3);
}

std::string MainPresenter::totalMegabytesSlot()
{
    return m_view.tag(Control::Timer1);
}

std::string MainPresenter::totalBytesSlot()
{
    return m_view.tag(Control::Bar);
}

void MainPresenter::startProgressTimer()
{
    if (!m_view.isActive(Timer::Timer2))
        m_view.start(Timer::Timer2);
}

void MainPresenter::setProgressInterval(int milliseconds)
{
    m_view.setInterval(Timer::Timer2, milliseconds);
}

void MainPresenter::stopProgressTimer()
{
    m_view.stop(Timer::Timer2);
}

optimiser::MemorySample MainPresenter::sampleMemory()
{
    const platform::MemoryStatus status = m_system.memoryStatus();
    const std::optional<std::int64_t> groupUsage = m_system.memoryGroupUsage();
    m_view.log("memory sample: free " + std::to_string(status.freePhys) + " available " +
               std::to_string(status.availPhys) + (groupUsage ? " group usage " + std::to_string(*groupUsage) : ""));
    return {status.freePhys, status.availPhys, groupUsage};
}

void MainPresenter::startSettleWait(int milliseconds)
{
    m_view.setInterval(Timer::Settle, milliseconds);
    m_view.start(Timer::Settle);
}

// In the tray, the window is out of sight: the icon says how the run went.
void MainPresenter::announce(const std::string& text)
{
    const bool inTray = m_view.windowHidden() && m_view.showTrayMessage(text);
    m_view.log("optimisation outcome: " + text + (inTray ? " (tray message)" : ""));
}

void MainPresenter::repaintAfterError(const std::string& reason)
{
    m_view.log("optimisation click ended on its error path: " + reason);
    m_view.repaintWindow();
}
