#pragma once

#include "monitor/DisplayPageView.h"
#include "monitor/PagePresenter.h"

namespace monitor {

// The "Visualisation" page's behaviour: the preview takes the selected control's look and
// mode, an option click sets the preview's mode and marks the page changed, the test button
// starts and stops the preview, and applying writes the five carried properties back, never
// Enabled.
class DisplayPagePresenter : public PagePresenter {
public:
    static constexpr int kOptionCount = 3;

    // `preview`: the look of the preview as created.
    DisplayPagePresenter(DisplayPageView& view, const MonitorLook& preview);

    // Checking the mode's option button is not a choice of the user: the page stays
    // unchanged. A mode outside 0..2 checks none.
    void selectionChanged(const MonitorControl* control) override;
    void applyChanges(MonitorControl* control) override;
    void retranslate() override;

    void optShow_Click(int index);
    void cmdLancerLeTest_Click();

    const MonitorLook& preview() const { return m_preview; }
    bool testRunning() const { return m_testRunning; }

private:
    void showTestCaption();

    DisplayPageView& m_view;
    MonitorLook m_preview;
    bool m_testRunning = false;
    bool m_testClicked = false; // the test button no longer shows its first caption
};

} // namespace monitor
