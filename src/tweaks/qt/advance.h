#pragma once

#include "tweaks/AdvanceView.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
namespace Ui {
class advance;
}
namespace tweaks {
class AdvancePresenter;
}

// The advanced optimisation window: six option boxes, "&Appliquer" and "&Fermer", shown
// for tweaks::AdvancePresenter. A small fixed tool window that deletes itself when it
// closes, so that each opening starts again from the design states. While open it follows
// every change of language.
class advance : public QWidget, private tweaks::AdvanceView {
    Q_OBJECT

public:
    static constexpr int kOptionCount = 6;

    explicit advance(QWidget* parent = nullptr);
    ~advance() override;

    // The window's load: its texts exported into the master language file, then translated
    // from the chosen one (two yields to the event loop in between).
    void load(const QString& programFolder);

    // Element `index` (0 to 5) of the box array PelmarCB1.
    QCheckBox* PelmarCB1(int index) const;

signals:
    // "&Appliquer" ended: the message shown, its lines joined by line breaks.
    void advancedActionsApplied(const QString& message);
    // "&Fermer" closed the window: the main window is to be shown again. A close from the
    // title bar does not emit it.
    void mainWindowWanted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void translateAtLoad(const std::string& programFolder) override;
    bool isTicked(int index) const override;
    void setApplyBusy(bool busy) override;
    void showMessage(const std::string& title, const std::string& text) override;
    void closeWindow() override;
    void showMainWindow() override;

    std::unique_ptr<Ui::advance> m_ui;
    std::unique_ptr<tweaks::AdvancePresenter> m_presenter;
};

// At the program's end: waits for an "&Appliquer" still at work, then empties the swap if
// an "&Appliquer" armed it during this run (see tweaks::runSwapAtQuit).
void finishAdvancedActions();

// What the main window's "&Options Avancées" does first: loads the advanced window and shows
// it, not modal, centred over `mainWindow`; "&Fermer" then calls `showMain`. The window is
// deleted with `mainWindow` if still open then. While one is open, a new call only brings it
// to the front. nullptr when the window went away during its load.
advance* openAdvanceWindow(QWidget* mainWindow, std::function<void()> showMain, const QString& programFolder);
// The same with the program folder of the running program.
advance* openAdvanceWindow(QWidget* mainWindow, std::function<void()> showMain);
