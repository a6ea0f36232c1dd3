/*
 * Edits a private copy of a control's look, so clicks on the page reach the control only when the
 * changes are applied. Selecting a control loads the copy and mirrors it into the preview; an
 * option click alters the mode in both. The test button switches the preview on or off and leaves
 * the changed flag alone.
 */
#include "DisplayPagePresenter.h"

#include "lang/RunTimeTexts.h"

namespace monitor {

DisplayPagePresenter::DisplayPagePresenter(DisplayPageView& view, const MonitorLook& preview)
    : m_view(view), m_preview(preview)
{
}

void DisplayPagePresenter::selectionChanged(const MonitorControl* control)
{
    // With no control the page keeps the look and option it already shows.
    if (!control)
        return;
    const MonitorLook look = control->look();
    for (const LookProperty property : kCarriedProperties) {
        m_preview.set(property, look.get(property));
        m_view.setPreview(property, look.get(property));
    }
    // A mode such as 3 checks no button but stays in m_preview, so applying writes 3 back unless
    // an option was clicked.
    const bool known = m_preview.ShowGraph >= 0 && m_preview.ShowGraph < kOptionCount;
    m_view.checkOption(known ? m_preview.ShowGraph : -1);
}

void DisplayPagePresenter::applyChanges(MonitorControl* control)
{
    if (!control)
        return;
    for (const LookProperty property : kCarriedProperties)
        control->write(property, m_preview.get(property));
}

void DisplayPagePresenter::retranslate()
{
    m_view.translate();
    showTestCaption();
}

void DisplayPagePresenter::optShow_Click(int index)
{
    m_preview.ShowGraph = index;
    m_view.setPreview(LookProperty::ShowGraph, static_cast<std::uint32_t>(index));
    // Comes last because the listener runs inside this call and may read the new mode.
    setChanged(true);
}

void DisplayPagePresenter::cmdLancerLeTest_Click()
{
    m_testRunning = !m_testRunning;
    m_testClicked = true;
    showTestCaption();
    m_view.setPreviewEnabled(m_testRunning);
}

// "Lancer" before the first click, then "Arrêtez" while the preview runs, "Lancez" while not.
void DisplayPagePresenter::showTestCaption()
{
    using lang::Text;
    const Text caption = !m_testClicked ? Text::DisplayTestFirst
                         : m_testRunning ? Text::DisplayTestStop
                                         : Text::DisplayTestStart;
    m_view.setTestCaption(lang::text(caption));
}

} // namespace monitor
