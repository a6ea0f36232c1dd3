#pragma once

#include "MonitorPropertyPage.h"
#include "monitor/DisplayPagePresenter.h"
#include "monitor/DisplayPageView.h"

#include <memory>

class QButtonGroup;
class QRadioButton;

namespace Ui {
class propAiMemCpu;
}

// The monitor's own property page, "Visualisation", shown for monitor::DisplayPagePresenter:
// a working preview of the monitor, three option buttons for the display mode and a button
// that starts and stops the preview's refresh.
class propAiMemCpu : public MonitorPropertyPage, private monitor::DisplayPageView {
    Q_OBJECT

public:
    explicit propAiMemCpu(QWidget* parent = nullptr);
    ~propAiMemCpu() override;

    QString tabCaption() const override;
    monitor::PagePresenter& presenter() override { return *m_presenter; }

    aiMemCpu* preview() const;
    // Element i of the option-button array optShow (0 CPU, 1 Mem, 2 CPU + Mem).
    QRadioButton* optShow(int index) const;
    bool testRunning() const { return m_presenter->testRunning(); }

private:
    void translate() override;
    void setPreview(monitor::LookProperty property, std::uint32_t value) override;
    void setPreviewEnabled(bool enabled) override;
    void checkOption(int index) override;
    void setTestCaption(const std::string& caption) override;

    std::unique_ptr<Ui::propAiMemCpu> m_ui;
    QButtonGroup* m_options;
    std::unique_ptr<monitor::DisplayPagePresenter> m_presenter;
};
