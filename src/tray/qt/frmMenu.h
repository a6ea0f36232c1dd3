#pragma once

#include "tray/TrayMenuView.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

namespace links {
class Opener;
}

class QAction;

namespace Ui {
class frmMenu;
}

// The tray menu window: never shown, it holds the tray icon's menu tree, shown for
// tray::TrayMenuPresenter. The pop-up is the menu `menu`; its default item is drawn bold.
// Its links open through `opener`, which says so when nothing can open them.
class frmMenu : public QWidget, public tray::TrayMenuView {
    Q_OBJECT

public:
    explicit frmMenu(links::Opener& opener, QWidget* parent = nullptr);
    ~frmMenu() override;

    // The load: the load-time translation (export into the master file, setting, import).
    void load(const QString& programFolder);

    Ui::frmMenu& ui() { return *m_ui; }

    void translateAtLoad(const std::string& programFolder) override;
    void translate() override;
    void setStatistics(const std::string& freeText, const std::string& usedText) override;
    void popUp(tray::TrayItem defaultItem) override;
    void open(const std::string& target) override;

signals:
    void itemClicked(tray::TrayItem item);

private:
    void decorate();

    links::Opener& m_opener;
    std::unique_ptr<Ui::frmMenu> m_ui;
    std::array<QAction*, 5> m_items{}; // by tray::TrayItem
};
