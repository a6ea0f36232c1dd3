#include "MonitorPropertyPage.h"

#include "aiMemCpu.h"

QList<aiMemCpu*> MonitorPropertyPage::SelectedControls() const
{
    QList<aiMemCpu*> controls;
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
    SelectionChanged();
}

void MonitorPropertyPage::setChanged(bool changed)
{
    if (changed == m_changed)
        return;
    m_changed = changed;
    emit changedChanged(changed);
}

aiMemCpu* MonitorPropertyPage::firstSelected() const
{
    return m_selected.isEmpty() ? nullptr : m_selected.first().data();
}
