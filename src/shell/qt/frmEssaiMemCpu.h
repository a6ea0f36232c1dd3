#pragma once

#include "optimiser/MemoryTick.h"
#include "optimiser/OptimisationRun.h"
#include "optimiser/ThreadedBlock.h"
#include "optimiser/TimedOptimisation.h"
#include "settings/Configuration.h"
#include "shell/ConfigurationPanel.h"
#include "tweaks/ShutdownTweaks.h"
#include "links/Opener.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

enum class HelpLanguage;
class QCheckBox;
class QLabel;
class advance;
namespace tray {
class TrayIcon;
}
class QTimer;
namespace Ui {
class frmEssaiMemCpu;
}

// The main window: every panel of the program, its timers and its start-up sequence. It
// binds its controls to the logic of the rooms below (the memory tick, the optimisation
// run, the timed runs, the configuration, the tweaks, the system lines, the help and links)
// and shows what that returns.
class frmEssaiMemCpu : public QWidget,
                       private optimiser::MemoryDisplay,
                       private optimiser::RunDisplay,
                       private optimiser::TimedRunHost,
                       private ConfigurationEffects {
    Q_OBJECT

public:
    explicit frmEssaiMemCpu(QWidget* parent = nullptr);
    ~frmEssaiMemCpu() override;

    // The start-up sequence. false when another instance already runs: the window has
    // closed itself and the program is to end at once, showing nothing.
    bool load();
    // Shows the window after load(), or, with "Lancer réduit" applied, puts it in the
    // notification area (minimised where there is none).
    void showAtStart();

    static QString programFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectControls();
    void showPanel(QWidget* panel);
    void hideToTray();
    void askOpeners();
    void openHelp(HelpLanguage language);
    bool dragWindow(QEvent* event);

    QList<QCheckBox*> tweakBoxes() const;
    tweaks::TweakTicks tweakTicks() const;
    QList<QLabel*> systemLineLabels() const;
    void PelmarCmd2_Click();
    void Timer4_Timer();
    void PelmarCmd1_Click();
    void showMainWindow();
    void ReyCommand2_Click();
    void Timer2_Timer();
    void Slider1_Change(int value);
    void xpcmdbutton1_Click();
    void restoreConfiguration();
    void showConfiguration(const PanelControls& controls);
    PanelControls configurationControls() const;

    void showSystemLines();
    void setIdleOptimisationPanel();
    void readTweakState();
    void applyWindowShape();
    void translateAtLoad();
    void showComposedTexts();
    void nameForAssistiveTechnology();
    void showApplyMessages();
    void retranslate();
    void fillLanguageList();
    void loadUserControls();

    void Timer1_Timer();
    void Timer3_Timer();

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
    void setAlwaysOnTop(bool above) override;
    void setTimedRuns(bool timed, int minutes) override;

    std::unique_ptr<Ui::frmEssaiMemCpu> m_ui;
    QTimer* m_timer1;
    QTimer* m_timer2;
    QTimer* m_timer3;
    QTimer* m_timer4;
    // Asks ahead which help files and links the system can open; shared with the tray menu.
    links::Opener m_opener;
    QTimer* m_settleTimer; // the run's wait before it measures what it freed
    tray::TrayIcon* m_tray;
    optimiser::ThreadedBlock m_block;
    optimiser::OptimisationRun m_run;
    QTimer* m_scheduleTimer;
    optimiser::TimedOptimisation m_timed;
    settings::Configuration m_configuration; // the one in force
    // The messages of the last "&Appliquer" of the Configuration panel, if any.
    std::optional<lang::Text> m_applyStatus;
    std::optional<lang::Text> m_minutesError;
    QPointer<advance> m_advance;
    // A drag by hand, where the window manager cannot move the window itself.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
