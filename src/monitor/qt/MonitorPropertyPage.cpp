/*
 * Passes the sheet's calls on to the subclass's presenter, wrapping the first selected monitor in
 * a short-lived control adapter. The selection is held in guarded pointers, so a monitor destroyed
 * in the meantime reads as null, and the presenter is then given nullptr.
 */
#include "MonitorPropertyPage.h"

#include "aiMemCpu.h"
#include "monitor/PagePresenter.h"

QList<aiMemCpu*> MonitorPropertyPage::SelectedControls() const
{
    QList<aiMemCpu*> controls;
    // Monitors destroyed since the selection was made are left out, so the list can be shorter
    // than the one that was set.
    for (const QPointer<aiMemCpu>& control : m_selected)
        if (control)
            controls << control.data();
    return controls;
}

void MonitorPropertyPage::setSelectedControls(const QList<aiMemCpu*>& controls)
{
    m_selected.clear();
    for (aiMemCpu* control : controls)
        m_selected << QPointer<aiMemCpu>(control);
    std::optional<aiMemCpuControl> control = firstControl();
    // The adapter is a local of this method: the pointer is good only for the length of the call.
    presenter().selectionChanged(control ? &*control : nullptr);
}

void MonitorPropertyPage::ApplyChanges()
{
    std::optional<aiMemCpuControl> control = firstControl();
    presenter().applyChanges(control ? &*control : nullptr);
}

std::optional<aiMemCpuControl> MonitorPropertyPage::firstControl() const
{
    // Only the first entry counts: when it has been destroyed, a second one still alive does not
    // take its place.
    if (m_selected.isEmpty() || !m_selected.first())
        return std::nullopt;
    return aiMemCpuControl(*m_selected.first());
}

void MonitorPropertyPage::retranslate()
{
    presenter().retranslate();
}

bool MonitorPropertyPage::Changed() const
{
    return presenter().changed();
}

void MonitorPropertyPage::setChanged(bool changed)
{
    presenter().setChanged(changed);
}

void MonitorPropertyPage::follow(monitor::PagePresenter& presenter)
{
    presenter.onChangedChanged([this](bool changed) { emit changedChanged(changed); });
}
