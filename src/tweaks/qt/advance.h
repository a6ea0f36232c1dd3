#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
namespace Ui {
class advance;
}

// The advanced optimisation window: six option boxes, "&Appliquer" and "&Fermer". A small
// fixed tool window that deletes itself when it closes, so that each opening starts again
// from the design states. While open it follows every change of language.
class advance : public QWidget {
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

    // The end of an "&Appliquer": "&Appliquer" usable again, and the message shown beside
    // the window, not modal.
    void showOutcome(const QString& message);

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
    void PelmarCmd1_Click();
    void ReyCommand1_Click();

    std::unique_ptr<Ui::advance> m_ui;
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
