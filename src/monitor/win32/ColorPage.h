#pragma once

#include "SheetPage.h"
#include "monitor/ColorPagePresenter.h"
#include "monitor/ColorPageView.h"
#include "runtime/Color.h"

#include <cstdint>

namespace monitor::win32 {

// The colour page of the monitor's property sheet, shown for ColorPagePresenter: one of the
// four colour properties is chosen from a list, and its colour from the sixteen standard
// colours, the system colours (kept as references, so they follow the system) or the
// system's colour dialog. Controls are standard windows; the colour buttons and the sample
// are drawn by the page.
class ColorPage final : public SheetPage, private ColorPageView {
public:
    // The controls' ids in the page window.
    enum Id : int {
        kPropertiesLabel = 100,
        kProperties = 101,     // lstProperties
        kPaletteLabel = 102,
        kPalette = 103,        // cboPalette: standard colours, system colours
        kFirstStandard = 110,  // the sixteen colour buttons, in the presenter's order
        kSystemColors = 130,   // lstSystemColors
        kSample = 140,         // lblSample
        kValue = 141,          // lblValue
        kCustom = 142,         // cmdCustomColor
    };

    ColorPage(HWND sheet, runtime::SystemColors colors);

    std::string tabCaption() const override;
    PagePresenter& presenter() override { return m_presenter; }
    void layout(unsigned dpi, HFONT font) override;

    // The colour held for a property (of the presenter's list), and a choice for the
    // current one, as a click on a colour makes it.
    std::uint32_t colorOf(LookProperty property) const { return m_presenter.colorOf(property); }
    void chooseColor(std::uint32_t color) { m_presenter.colorChosen(color); }
    const ShownColor& shown() const { return m_shown; }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void translate() override;
    void showColor(const ShownColor& shown) override;

    HWND item(int id) const { return GetDlgItem(hwnd(), id); }
    void showPalette(int index);
    void command(int id, int notice);
    void draw(const DRAWITEMSTRUCT& item);
    void editCustomColor();

    runtime::SystemColors m_systemColors;
    ShownColor m_shown;
    COLORREF m_customColors[16] = {};
    ColorPagePresenter m_presenter{static_cast<ColorPageView&>(*this)};
};

} // namespace monitor::win32
