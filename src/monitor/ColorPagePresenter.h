#pragma once

#include "lang/RunTimeTexts.h"
#include "monitor/ColorPageView.h"
#include "monitor/PagePresenter.h"

#include <array>
#include <cstdint>
#include <string>

namespace monitor {

// The colour page's behaviour: one of the four colour properties is current; a colour
// chosen for it (a standard colour, a system colour kept as a reference, or any other) is
// held, and applying writes the colours chosen since the last selection or apply, and only
// those.
class ColorPagePresenter : public PagePresenter {
public:
    // The properties in the page's list order.
    static constexpr std::array<LookProperty, 4> kProperties = {
        LookProperty::BackColorControle, LookProperty::BackColorCpuMem, LookProperty::ColorGraph,
        LookProperty::ForeColor};
    // The sixteen standard colours, 0x00BBGGRR.
    static constexpr std::array<std::uint32_t, 16> kStandardColors = {
        0x00000000, 0x00000080, 0x00008000, 0x00008080, 0x00800000, 0x00800080, 0x00808000, 0x00C0C0C0,
        0x00808080, 0x000000FF, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00FF00FF, 0x00FFFF00, 0x00FFFFFF,
    };
    // System colours by index, named as the system settings name them.
    static constexpr std::array<lang::Text, 25> kSystemColorNames = {
        lang::Text::ColorScrollBar,       lang::Text::ColorDesktop,         lang::Text::ColorActiveCaption,
        lang::Text::ColorInactiveCaption, lang::Text::ColorMenu,            lang::Text::ColorWindow,
        lang::Text::ColorWindowFrame,     lang::Text::ColorMenuText,        lang::Text::ColorWindowText,
        lang::Text::ColorCaptionText,     lang::Text::ColorActiveBorder,    lang::Text::ColorInactiveBorder,
        lang::Text::ColorAppWorkspace,    lang::Text::ColorHighlight,       lang::Text::ColorHighlightText,
        lang::Text::ColorButtonFace,      lang::Text::ColorButtonShadow,    lang::Text::ColorGrayText,
        lang::Text::ColorButtonText,      lang::Text::ColorInactiveCaptionText, lang::Text::ColorButtonHighlight,
        lang::Text::Color3DDarkShadow,    lang::Text::Color3DLight,         lang::Text::ColorInfoText,
        lang::Text::ColorInfoBackground,
    };

    explicit ColorPagePresenter(ColorPageView& view);

    void selectionChanged(const MonitorControl* control) override;
    void applyChanges(MonitorControl* control) override;
    void retranslate() override;

    // The row of the property list made current; -1 for none.
    void propertyChosen(int row);
    // A colour chosen for the current property.
    void colorChosen(std::uint32_t color);

    std::uint32_t colorOf(LookProperty property) const;

    // "0x" and the eight hexadecimal digits of `color`, in capitals.
    static std::string valueText(std::uint32_t color);

private:
    void showCurrent();

    ColorPageView& m_view;
    int m_current = 0;
    std::array<std::uint32_t, kProperties.size()> m_colors{};
    std::array<bool, kProperties.size()> m_chosen{};
};

} // namespace monitor
