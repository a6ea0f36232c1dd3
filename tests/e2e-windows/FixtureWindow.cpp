/*
 * Builds a small real window from a form's description, so that code which finds controls through
 * the Pelmar.Control property has something to work on. makeFixtureWindow registers the classes,
 * creates the window, then creates a child for each matching control and tags it with its
 * description. fixtureProcedure later reads that tag to tell which button was clicked, and
 * destroying the window posts the quit message that ends the caller's message loop.
 */
#include "FixtureWindow.h"

#include "forms/Forms.h"
#include "progressbar/win32/BarWindow.h"
#include "text/Utf16.h"

#include <string>

namespace e2e {
namespace {

constexpr wchar_t kClass[] = L"PelmarFixture";

std::wstring wide(const char* utf8)
{
    // A null pointer counts as empty text; the copy unit by unit works because wchar_t is 16 bits
    // on Windows.
    const std::u16string text = text::utf8ToUtf16(utf8 ? utf8 : "");
    return std::wstring(text.begin(), text.end());
}

LRESULT CALLBACK fixtureProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A menu command can carry the same zero high word as BN_CLICKED, so a non-null lParam, the
    // control's window, is required before its property is read.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam) {
        const auto* control = static_cast<const forms::Control*>(GetPropW(reinterpret_cast<HWND>(lParam), L"Pelmar.Control"));
        if (control && std::string_view(control->name) == "ReyCommand1") {
            DestroyWindow(hwnd);
            return 0;
        }
    }
    if (message == WM_DESTROY)
        PostQuitMessage(0);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

Fixture makeFixtureWindow(HINSTANCE instance, const std::vector<std::string_view>& names)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = fixtureProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass);
    progressbar::win32::registerBarClass(instance);

    const forms::Form& form = forms::frmEssaiMemCpuForm();
    Fixture fixture;
    fixture.window = CreateWindowExW(0, kClass, wide(form.caption).c_str(), WS_POPUP | WS_VISIBLE, 100, 100,
                                     form.width, form.height, nullptr, nullptr, instance, nullptr);
    // The outer loop over names keeps children in the order asked; without a break, a name shared
    // by several controls adds them all, and an unknown name adds none.
    for (const std::string_view name : names) {
        for (std::size_t id = 0; id < form.controls.size(); ++id) {
            const forms::Control& control = form.controls[id];
            if (name != control.name)
                continue;
            const std::string_view kind = control.kind;
            const bool bar = kind == "XP_ProgressBar";
            const DWORD type = bar ? 0 : kind == "QCheckBox" ? BS_AUTOCHECKBOX : BS_PUSHBUTTON;
            HWND child = CreateWindowExW(0, bar ? L"XP_ProgressBar" : L"BUTTON", wide(control.caption).c_str(),
                                         WS_CHILD | WS_VISIBLE | type | (control.enabled ? 0 : WS_DISABLED),
                                         control.left, control.top, control.width, control.height, fixture.window,
                                         reinterpret_cast<HMENU>(id), instance, const_cast<forms::Control*>(&control));
            SetPropW(child, L"Pelmar.Control", const_cast<forms::Control*>(&control));
            fixture.children.push_back(child);
        }
    }
    return fixture;
}

} // namespace e2e
