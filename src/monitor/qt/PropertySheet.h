#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class MonitorPropertyPage;
class QPushButton;
class QTabWidget;
class aiMemCpu;

// The property sheet of a monitor control: the "Visualisation" page and the colour page
// in two tabs, with OK (apply and close), Cancel (close) and Apply; its texts follow the
// changes of language while it is open. Apply is offered while
// a page holds changes; the pages apply in tab order, then all show the control anew.
class PropertySheet : public QDialog {
    Q_OBJECT

public:
    explicit PropertySheet(aiMemCpu* monitor, QWidget* parent = nullptr);

    QList<MonitorPropertyPage*> pages() const { return m_pages; }
    QPushButton* applyButton() const { return m_apply; }

    // Applies every page that holds changes.
    void apply();

private:
    void updateApplyButton();
    // The title, buttons and tabs in the language in force; again at each change of language.
    void retranslate();

    QPointer<aiMemCpu> m_monitor;
    QTabWidget* m_tabs;
    QList<MonitorPropertyPage*> m_pages;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
};

// Lets the user edit `monitor` from its context menu: a right click on it offers
// "Visualisation…", which opens its property sheet.
void offerPropertySheet(aiMemCpu* monitor);

// Opens the property sheet of `monitor` (window-modal; it deletes itself when closed).
PropertySheet* openPropertySheet(aiMemCpu* monitor);
