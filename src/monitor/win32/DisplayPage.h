#pragma once

#include "SheetPage.h"
#include "monitor/DisplayPagePresenter.h"
#include "monitor/DisplayPageView.h"

#include "forms/win32/FormWindow.h"

#include <memory>
#include <optional>

namespace monitor::win32 {

class MonitorWindow;

// The "Visualisation" page propAiMemCpu of the monitor's property sheet, shown for
// DisplayPagePresenter: its controls made from the page's form description (the preview
// monitor aiMemCpu1 loaded with no saved properties, the frame Frame1 with the option
// buttons optShow(0 to 2), the test button cmdLancerLeTest). The frame is a group box: the
// page takes its buttons' notices and colour questions from it.
class DisplayPage final : public SheetPage, private DisplayPageView {
public:
    explicit DisplayPage(HWND sheet);
    ~DisplayPage() override;

    std::string tabCaption() const override;
    PagePresenter& presenter() override { return *m_presenter; }
    void layout(unsigned dpi, HFONT font) override;

    const forms::win32::FormWindow& form() const { return *m_form; }
    MonitorWindow& preview() const;
    HWND option(int index) const { return m_form->hwnd("optShow", index); }
    HWND testButton() const { return m_form->hwnd("cmdLancerLeTest"); }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void translate() override;
    void setPreview(LookProperty property, std::uint32_t value) override;
    void setPreviewEnabled(bool enabled) override;
    void checkOption(int index) override;
    void setTestCaption(const std::string& caption) override;

    void command(int id);
    LRESULT colors(HDC dc, HWND control);
    static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::unique_ptr<forms::win32::FormWindow> m_form;
    WNDPROC m_frameProc = nullptr; // the group box's own
    std::optional<DisplayPagePresenter> m_presenter;
};

} // namespace monitor::win32
