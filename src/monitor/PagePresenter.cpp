/*
 * Passes on real changes of the flag and drops repeats.
 */
#include "PagePresenter.h"

namespace monitor {

void PagePresenter::setChanged(bool changed)
{
    if (changed == m_changed)
        return;
    m_changed = changed;
    if (m_listener)
        m_listener(changed);
}

} // namespace monitor
