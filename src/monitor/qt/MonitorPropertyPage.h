#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class aiMemCpu;

// A page of the monitor's property sheet. The sheet hands it the selected controls (only
// the first is used) and asks it to apply its changes; the page tells the sheet when it
// holds changes to apply.
class MonitorPropertyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The caption of the page's tab, in the language in force.
    virtual QString tabCaption() const = 0;
    // Shows the page's texts in the language in force: when made, and at each change of
    // language while the sheet is open.
    virtual void retranslate() = 0;

    QList<aiMemCpu*> SelectedControls() const;
    // Keeps the selection, then lets the page take the first control's settings.
    void setSelectedControls(const QList<aiMemCpu*>& controls);

    // Writes the page's settings into the first selected control.
    virtual void ApplyChanges() = 0;

    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

signals:
    void changedChanged(bool changed);

protected:
    // The selection was set; the page shows the first control's settings.
    virtual void SelectionChanged() = 0;
    // The first selected control, if it still exists.
    aiMemCpu* firstSelected() const;

private:
    QList<QPointer<aiMemCpu>> m_selected;
    bool m_changed = false;
};
