#pragma once

#include "aiMemCpuControl.h"
#include "monitor/SheetPresenter.h"
#include "monitor/SheetView.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class MonitorPropertyPage;
class QPushButton;
class QTabWidget;
class aiMemCpu;

// The property sheet of a monitor control, shown for monitor::SheetPresenter: the
// "Visualisation" page and the colour page in two tabs, with OK, Cancel and Apply; its
// texts follow the changes of language while it is open.
class PropertySheet : public QDialog, private monitor::SheetView {
    Q_OBJECT

public:
    explicit PropertySheet(aiMemCpu* monitor, QWidget* parent = nullptr);
    ~PropertySheet() override;

    QList<MonitorPropertyPage*> pages() const { return m_pages; }
    QPushButton* applyButton() const { return m_apply; }

    // Applies every page that holds changes.
    void apply();

private:
    monitor::MonitorControl* control() override;
    void translate() override;
    void setApplyEnabled(bool enabled) override;
    void closeSheet(bool accepted) override;

    QPointer<aiMemCpu> m_monitor;
    std::optional<aiMemCpuControl> m_control;
    QTabWidget* m_tabs;
    QList<MonitorPropertyPage*> m_pages;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    std::unique_ptr<monitor::SheetPresenter> m_presenter;
};

// Lets the user edit `monitor` from its context menu: a right click on it offers
// "Visualisation…", which opens its property sheet.
void offerPropertySheet(aiMemCpu* monitor);

// Opens the property sheet of `monitor` (window-modal; it deletes itself when closed).
PropertySheet* openPropertySheet(aiMemCpu* monitor);
