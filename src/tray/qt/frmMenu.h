#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace links {
class Opener;
}

namespace Ui {
class frmMenu;
}

// The tray menu window: never shown, it holds the tray icon's menu tree. The pop-up is the
// menu `menu`; `retour` is its default item, drawn bold. Its links open through `opener`,
// which says so when nothing can open them.
class frmMenu : public QWidget {
    Q_OBJECT

public:
    explicit frmMenu(links::Opener& opener, QWidget* parent = nullptr);
    ~frmMenu() override;

    // The load: the load-time translation (export into the master file, setting, import).
    void load(const QString& programFolder);

    Ui::frmMenu& ui() { return *m_ui; }

signals:
    void retourClicked();
    void quitClicked();

private:
    void decorate();
    void update_Click();
    void contact_Click();
    void pelmar_Click();

    links::Opener& m_opener;
    std::unique_ptr<Ui::frmMenu> m_ui;
};
