/*
 * Holds a working copy of a control's four colours and a parallel flag for each one chosen by the
 * user. Selecting a control loads the copy and clears the flags; choosing a row and then a colour
 * edits one entry; applying writes the flagged entries to the control. Both arrays follow the
 * order of kProperties, so a list row is also their index.
 */
#include "ColorPagePresenter.h"

#include "runtime/Color.h"

#include <algorithm>
#include <cstdio>

namespace monitor {

namespace {

bool validRow(int row)
{
    return row >= 0 && row < int(ColorPagePresenter::kProperties.size());
}

} // namespace

ColorPagePresenter::ColorPagePresenter(ColorPageView& view) : m_view(view) {}

std::string ColorPagePresenter::valueText(std::uint32_t color)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

std::uint32_t ColorPagePresenter::colorOf(LookProperty property) const
{
    const auto* found = std::find(kProperties.begin(), kProperties.end(), property);
    return found == kProperties.end() ? 0 : m_colors[static_cast<std::size_t>(found - kProperties.begin())];
}

void ColorPagePresenter::selectionChanged(const MonitorControl* control)
{
    // Without a control, the colours and flags of the last selection stay.
    if (!control)
        return;
    const MonitorLook look = control->look();
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        m_colors[i] = look.get(kProperties[i]);
    m_chosen.fill(false);
    showCurrent();
}

void ColorPagePresenter::applyChanges(MonitorControl* control)
{
    if (!control)
        return;
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        if (m_chosen[i])
            control->write(kProperties[i], m_colors[i]);
    m_chosen.fill(false);
}

void ColorPagePresenter::retranslate()
{
    m_view.translate();
}

void ColorPagePresenter::propertyChosen(int row)
{
    // A row outside the list becomes -1, which makes colorChosen() do nothing.
    m_current = validRow(row) ? row : -1;
    showCurrent();
}

void ColorPagePresenter::colorChosen(std::uint32_t color)
{
    if (!validRow(m_current))
        return;
    m_colors[static_cast<std::size_t>(m_current)] = color;
    m_chosen[static_cast<std::size_t>(m_current)] = true;
    showCurrent();
    setChanged(true);
}

void ColorPagePresenter::showCurrent()
{
    ShownColor shown;
    shown.color = validRow(m_current) ? m_colors[static_cast<std::size_t>(m_current)] : 0;
    shown.value = valueText(shown.color);
    // The whole value must match: 0x000000FF gives index 9, and a value not in the table gives -1.
    const auto* standard = std::find(kStandardColors.begin(), kStandardColors.end(), shown.color);
    shown.standardIndex = standard == kStandardColors.end() ? -1 : int(standard - kStandardColors.begin());
    const runtime::Color color(shown.color);
    shown.system = color.isSystem();
    // The index is checked against the 25 names; a higher one leaves systemIndex at its default.
    if (shown.system && color.systemIndex() < int(kSystemColorNames.size()))
        shown.systemIndex = color.systemIndex();
    m_view.showColor(shown);
}

} // namespace monitor
