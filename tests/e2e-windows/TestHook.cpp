/*
 * Subclasses a window so that it answers a WM_COPYDATA request with a JSON picture of its thread's
 * windows. installTestHook keeps the former window procedure in a window property and puts
 * hookedProcedure in its place, which passes on whatever is not a request. For a request,
 * describeProgram lists the thread's windows, walks their descendants for those with a control
 * description attached, and adds the tray state, all through one JsonWriter that the helpers write
 * into at the place their caller has opened.
 */
#include "TestHook.h"

#include "JsonWriter.h"
#include "forms/Forms.h"
#include "progressbar/win32/BarWindow.h"
#include "runtime/RunTimeError.h"
#include "shell/win32/MainWindow.h"
#include "tray/win32/TrayIcon.h"
#include "text/Utf16.h"

#include <commctrl.h>

#include <functional>
#include <optional>
#include <vector>

namespace e2e {
namespace {

constexpr wchar_t kControlProperty[] = L"Pelmar.Control";
constexpr wchar_t kPreviousProperty[] = L"Pelmar.TestHook";

std::string utf8(const std::wstring& wide)
{
    // wchar_t is 16 bits on Windows, so the buffer can be viewed as UTF-16 without copying.
    return text::utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::string windowText(HWND hwnd)
{
    // One extra unit leaves room for the terminator; GetWindowTextW returns the count without it,
    // and the resize trims the string to that.
    std::wstring buffer(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    buffer.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()))));
    return utf8(buffer);
}

std::wstring className(HWND hwnd)
{
    wchar_t name[256];
    const int length = GetClassNameW(hwnd, name, 256);
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool sameName(const std::wstring& a, const wchar_t* b)
{
    // Window class names ignore case, so a control created as BUTTON and reported as Button must
    // match either spelling.
    return CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

std::int64_t handleNumber(HWND hwnd)
{
    return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

void writeRect(JsonWriter& json, const RECT& rect)
{
    json.beginObject()
        .key("left").number(rect.left)
        .key("top").number(rect.top)
        .key("width").number(rect.right - rect.left)
        .key("height").number(rect.bottom - rect.top)
        .endObject();
}

// The description `control` belongs to, or nullptr.
const forms::Form* formOf(const forms::Control* control)
{
    // Finds the owner by address: the control must point into a form's own array, as a copy would
    // match none. std::less orders pointers even between unrelated arrays, where the built-in
    // comparison promises nothing; the upper bound is one past the last control.
    for (const forms::Form* form : forms::allForms()) {
        const auto& controls = form->controls;
        if (!controls.empty() && std::less_equal<>()(controls.data(), control)
            && std::less<>()(control, controls.data() + controls.size()))
            return form;
    }
    return nullptr;
}

void writeCheckState(JsonWriter& json, HWND hwnd, const std::wstring& windowClass)
{
    // The button type is a number in the low style bits, not a set of flags, hence the mask and
    // the comparisons. Other classes use those bits for their own styles, so the class must match
    // too. An indeterminate three-state box reports false.
    const LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    const bool checkable = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE
        || type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (sameName(windowClass, WC_BUTTONW) && checkable)
        json.boolean(SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
    else
        json.null();
}

void writeValueAndItems(JsonWriter& json, HWND hwnd, const std::wstring& windowClass)
{
    if (const progressbar::win32::BarWindow* bar = progressbar::win32::barWindow(hwnd)) {
        // The value is read before its key is written, so an overflow leaves the JSON well formed
        // and ends as null.
        std::optional<std::int32_t> value;
        try {
            value = bar->Value();
        } catch (const runtime::RunTimeError&) {
            // Overflow: a Value that cannot be read shows as none.
        }
        json.key("value");
        value ? json.number(*value) : json.null();
        json.key("items").null();
        json.key("bar").beginObject()
            .key("position").number(bar->position())
            .key("color").number(bar->Color())
            .key("scrolling").number(bar->Scrolling())
            .key("orientation").number(bar->Orientation())
            .key("showText").boolean(bar->ShowText())
            .key("dpi").number(bar->dpi())
            .endObject();
    } else if (sameName(windowClass, TRACKBAR_CLASSW)) {
        json.key("value").number(SendMessageW(hwnd, TBM_GETPOS, 0, 0));
        json.key("items").null();
    } else if (sameName(windowClass, WC_LISTBOXW)) {
        // LB_GETCURSEL gives -1 when nothing is selected, and that is what value then shows.
        json.key("value").number(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
        json.key("items").beginArray();
        const LRESULT count = SendMessageW(hwnd, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            std::wstring item(static_cast<std::size_t>(SendMessageW(hwnd, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
            item.resize(static_cast<std::size_t>(SendMessageW(hwnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            json.string(utf8(item));
        }
        json.endArray();
    } else {
        json.key("value").null();
        json.key("items").null();
    }
}

void writeControl(JsonWriter& json, HWND hwnd, HWND topLevel, const forms::Control& control)
{
    const forms::Form* form = formOf(&control);
    const std::wstring windowClass = className(hwnd);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The client rectangle starts at 0,0 in the window's own coordinates; mapping its two corners
    // to the null window turns them into screen pixels, like rect.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    json.beginObject()
        .key("hwnd").number(handleNumber(hwnd))
        .key("window").number(handleNumber(topLevel))
        .key("form").string(form ? form->name : "")
        .key("name").string(control.name)
        .key("index").number(control.index)
        .key("kind").string(control.kind)
        .key("class").string(utf8(windowClass))
        .key("caption").string(windowText(hwnd))
        .key("visible").boolean(IsWindowVisible(hwnd))
        .key("enabled").boolean(IsWindowEnabled(hwnd))
        .key("checked");
    // The checked key is already written, so writeCheckState must add exactly one value on every
    // path.
    writeCheckState(json, hwnd, windowClass);
    writeValueAndItems(json, hwnd, windowClass);
    json.key("rect");
    writeRect(json, rect);
    json.key("client");
    writeRect(json, client);
    json.endObject();
}

std::vector<HWND> threadWindows(DWORD thread)
{
    std::vector<HWND> windows;
    EnumThreadWindows(thread, [](HWND hwnd, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<HWND> descendants(HWND parent)
{
    std::vector<HWND> children;
    // EnumChildWindows goes down through grandchildren as well, so controls inside other controls
    // are found without recursion here.
    EnumChildWindows(parent, [](HWND hwnd, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&children));
    return children;
}

void writeMenuItems(JsonWriter& json, const std::vector<tray::win32::MenuItemState>& items)
{
    json.beginArray();
    for (const tray::win32::MenuItemState& item : items) {
        json.beginObject()
            .key("name").string(item.name)
            .key("caption").string(item.caption)
            .key("enabled").boolean(item.enabled)
            .key("checked").boolean(item.checked)
            .key("default").boolean(item.isDefault)
            .key("separator").boolean(item.separator)
            .key("items");
        writeMenuItems(json, item.items);
        json.endObject();
    }
    json.endArray();
}

// Answers requests and hands other messages to the former procedure, including a WM_COPYDATA with
// another dwData. The answer is sent before this call returns, so the asker must be able to take a
// message while it waits in its own send.
LRESULT CALLBACK hookedProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPreviousProperty));
    if (message == WM_COPYDATA) {
        const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto asker = reinterpret_cast<HWND>(wParam);
        if (request && request->dwData == kRequest) {
            if (IsWindow(asker)) {
                std::string json = describeProgram(hwnd);
                // The reply points into the local string and is valid only while the send lasts,
                // so the asker must copy it. The limit of 5000 milliseconds keeps a slow asker
                // from blocking this window for good.
                COPYDATASTRUCT reply{kRequest, static_cast<DWORD>(json.size()), json.data()};
                SendMessageTimeoutW(asker, WM_COPYDATA, reinterpret_cast<WPARAM>(hwnd),
                                    reinterpret_cast<LPARAM>(&reply), SMTO_ABORTIFHUNG, 5000, nullptr);
            }
            return TRUE;
        }
    }
    // WM_NCDESTROY is the last message a window gets, so the hook undoes itself here; previous was
    // read above and still serves for the final call.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemovePropW(hwnd, kPreviousProperty);
    }
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

} // namespace

std::string describeProgram(HWND mainWindow)
{
    const std::vector<HWND> windows = threadWindows(GetWindowThreadProcessId(mainWindow, nullptr));
    JsonWriter json;
    json.beginObject().key("process").number(GetCurrentProcessId());
    json.key("windows").beginArray();
    for (HWND window : windows) {
        RECT rect{};
        GetWindowRect(window, &rect);
        json.beginObject()
            .key("hwnd").number(handleNumber(window))
            .key("class").string(utf8(className(window)))
            .key("title").string(windowText(window))
            .key("visible").boolean(IsWindowVisible(window))
            .key("enabled").boolean(IsWindowEnabled(window))
            .key("main").boolean(window == mainWindow)
            .key("rect");
        writeRect(json, rect);
        json.endObject();
    }
    json.endArray();
    json.key("controls").beginArray();
    for (HWND window : windows) {
        for (HWND child : descendants(window)) {
            if (const auto* control = static_cast<const forms::Control*>(GetPropW(child, kControlProperty)))
                writeControl(json, child, window, *control);
        }
    }
    json.endArray();
    json.key("tray");
    if (shell::win32::MainWindow* window = shell::win32::mainWindow(mainWindow)) {
        const tray::win32::TrayIcon& tray = window->tray();
        json.beginObject().key("icon").boolean(tray.hasIcon()).key("window").number(handleNumber(tray.window()));
        json.key("items");
        writeMenuItems(json, tray.menuItems());
        json.endObject();
    } else {
        json.null();
    }
    json.endObject();
    return json.text();
}

void installTestHook(HWND mainWindow)
{
    // The property must be set first, as hookedProcedure reads it on its very first message.
    // Install once per window: a second time would store hookedProcedure as its own predecessor,
    // and it would call itself without end.
    SetPropW(mainWindow, kPreviousProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(mainWindow, GWLP_WNDPROC)));
    SetWindowLongPtrW(mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hookedProcedure));
}

} // namespace e2e
