#include "SheetPresenter.h"

#include <algorithm>
#include <utility>

namespace monitor {

SheetPresenter::SheetPresenter(SheetView& view, std::vector<PagePresenter*> pages)
    : m_view(view), m_pages(std::move(pages))
{
}

void SheetPresenter::load()
{
    pageChanged();
    retranslate();
}

void SheetPresenter::apply()
{
    MonitorControl* control = m_view.control();
    if (!control)
        return;
    for (PagePresenter* page : m_pages) {
        if (!page->changed())
            continue;
        page->applyChanges(control);
        page->setChanged(false);
    }
    // What one page applied shows on the others (the preview takes the new colours).
    for (PagePresenter* page : m_pages)
        page->selectionChanged(control);
}

void SheetPresenter::ok()
{
    apply();
    m_view.closeSheet(true);
}

void SheetPresenter::cancel()
{
    m_view.closeSheet(false);
}

// A sheet has nothing to edit once its control is gone.
void SheetPresenter::controlGone()
{
    m_view.closeSheet(false);
}

void SheetPresenter::pageChanged()
{
    m_view.setApplyEnabled(std::any_of(m_pages.begin(), m_pages.end(), [](const PagePresenter* page) {
        return page->changed();
    }));
}

void SheetPresenter::retranslate()
{
    m_view.translate();
    for (PagePresenter* page : m_pages)
        page->retranslate();
}

} // namespace monitor
