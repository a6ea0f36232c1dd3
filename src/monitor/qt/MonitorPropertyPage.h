#pragma once

#include "aiMemCpuControl.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class aiMemCpu;
namespace monitor {
class PagePresenter;
}

// A page of the monitor's property sheet, shown for its monitor::PagePresenter. The sheet
// hands it the selected controls (only the first is used) and asks it to apply its changes;
// the page tells the sheet when it holds changes to apply.
class MonitorPropertyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The caption of the page's tab, in the language in force.
    virtual QString tabCaption() const = 0;
    // Shows the page's texts in the language in force: when made, and at each change of
    // language while the sheet is open.
    void retranslate();

    QList<aiMemCpu*> SelectedControls() const;
    // Keeps the selection, then lets the page take the first control's settings.
    void setSelectedControls(const QList<aiMemCpu*>& controls);

    // Writes the page's settings into the first selected control.
    void ApplyChanges();

    bool Changed() const;
    void setChanged(bool changed);

    virtual monitor::PagePresenter& presenter() = 0;
    const monitor::PagePresenter& presenter() const { return const_cast<MonitorPropertyPage*>(this)->presenter(); }

signals:
    void changedChanged(bool changed);

protected:
    // The subclass's presenter, made: its changes are signalled from here on.
    void follow(monitor::PagePresenter& presenter);

private:
    // The first selected control, if it still exists.
    std::optional<aiMemCpuControl> firstControl() const;

    QList<QPointer<aiMemCpu>> m_selected;
};
