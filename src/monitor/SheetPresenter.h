#pragma once

#include "monitor/PagePresenter.h"
#include "monitor/SheetView.h"

#include <vector>

namespace monitor {

// The property sheet's behaviour: Appliquer is offered while a page holds changes; applying
// runs the changed pages in tab order (so a colour chosen on the colour page wins over the
// preview's), then every page shows the control anew; OK applies and closes, Annuler
// closes, and the sheet closes when its control goes.
class SheetPresenter {
public:
    // `pages` in tab order, already given their selection; they outlive the presenter.
    SheetPresenter(SheetView& view, std::vector<PagePresenter*> pages);

    // Appliquer offered or not, the texts shown.
    void load();
    void apply();
    void ok();
    void cancel();
    void controlGone();
    void pageChanged();
    void retranslate();

private:
    SheetView& m_view;
    std::vector<PagePresenter*> m_pages;
};

} // namespace monitor
