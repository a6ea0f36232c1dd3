#pragma once

#include "MonitorPropertyPage.h"

#include <memory>

class QButtonGroup;
class QRadioButton;

namespace Ui {
class propAiMemCpu;
}

// The monitor's own property page, "Visualisation": a working preview of the monitor,
// three option buttons for the display mode and a button that starts and stops the
// preview's refresh. It carries BackColorCpuMem, ColorGraph, ForeColor, ShowGraph and
// BackColorControle between the selected control and the preview, never Enabled.
class propAiMemCpu : public MonitorPropertyPage {
    Q_OBJECT

public:
    explicit propAiMemCpu(QWidget* parent = nullptr);
    ~propAiMemCpu() override;

    QString tabCaption() const override;
    void retranslate() override;
    void ApplyChanges() override;

    aiMemCpu* preview() const;
    // Element i of the option-button array optShow (0 CPU, 1 Mem, 2 CPU + Mem).
    QRadioButton* optShow(int index) const;
    bool testRunning() const { return m_testRunning; }

protected:
    // Shows the first control's look and mode. Checking the mode's option button is not a
    // choice of the user: the page stays unchanged. A mode outside 0..2 checks none.
    void SelectionChanged() override;

private:
    void optShow_Click(int index);
    void cmdLancerLeTest_Click();
    void showTestCaption();

    std::unique_ptr<Ui::propAiMemCpu> m_ui;
    QButtonGroup* m_options;
    bool m_testRunning = false;
    bool m_testClicked = false; // the test button no longer shows its first caption
};
