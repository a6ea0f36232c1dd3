// The main window's description made of Win32 child windows: what each control is, where it
// lies at 96 and 144 DPI, its font, and the translation walk over the live windows.

#include "forms/FormControlList.h"
#include "forms/Forms.h"
#include "forms/win32/FormWindow.h"
#include "forms/win32/WindowControlList.h"
#include "lang/ModTrans.h"
#include "lang/RunTimeTexts.h"
#include "runtime/Utf8Path.h"
#include "runtime/win32/WideText.h"
#include "support/ControlLists.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cstring>

namespace {

using forms::win32::FormWindow;
using runtime::win32::windowText;

const std::string kSource = PELMAR_SOURCE_DIR;

// The painted controls' classes, standing in for the real ones: the builder only makes them.
void registerClasses(HINSTANCE instance)
{
    for (const wchar_t* name : {L"PelmarFormTest", L"ButtonPlus", L"FramePlus", L"Shape", L"XP_ProgressBar",
                                L"aiMemCpu", L"PelmarPicture"}) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = name;
        ::RegisterClassExW(&windowClass);
    }
}

// The labels of the artwork's pictures.
bool isPicture(const forms::Control& control)
{
    return std::strncmp(control.name, "Image", 5) == 0;
}

class FormWindowTest : public testing::Test {
protected:
    FormWindowTest()
    {
        registerClasses(instance);
        top = ::CreateWindowExW(0, L"PelmarFormTest", L"Pelmar Free", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 516, 328,
                                nullptr, nullptr, instance, nullptr);
        window = std::make_unique<FormWindow>(forms::frmEssaiMemCpuForm(), top, instance, isPicture);
    }
    ~FormWindowTest() override
    {
        window.reset();
        ::DestroyWindow(top);
        lang::resetTexts();
    }

    std::wstring className(HWND hwnd)
    {
        wchar_t name[64] = {};
        ::GetClassNameW(hwnd, name, 64);
        return name;
    }

    // The text the window's tool tip control shows for a control; nullopt when it has no tool.
    std::optional<std::wstring> tipShown(HWND control)
    {
        HWND tips = nullptr;
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND hwnd, LPARAM found) {
                wchar_t name[32] = {};
                ::GetClassNameW(hwnd, name, 32);
                if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0)
                    return TRUE;
                *reinterpret_cast<HWND*>(found) = hwnd;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&tips));
        wchar_t text[256] = {};
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = ::GetParent(control);
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        if (!tips || !::SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)))
            return std::nullopt;
        tool.lpszText = text;
        ::SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
        return std::wstring(text);
    }

    // A control's rectangle in its parent's client area.
    RECT placeOf(HWND hwnd)
    {
        RECT r{};
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(HWND_DESKTOP, ::GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND top = nullptr;
    std::unique_ptr<FormWindow> window;
    TempFolder folder;
};

} // namespace

TEST_F(FormWindowTest, EveryControlWithAPlaceIsAChildOfItsParentCarryingItsDescription)
{
    ASSERT_EQ(window->count(), forms::frmEssaiMemCpuForm().controls.size());
    for (std::size_t i = 0; i < window->count(); ++i) {
        const forms::Control& control = window->control(i);
        SCOPED_TRACE(control.name);
        const HWND hwnd = window->hwnd(i);
        if (!forms::win32::hasWindow(control)) {
            EXPECT_EQ(hwnd, nullptr);
            continue;
        }
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(forms::win32::describedControl(hwnd), &control);
        EXPECT_EQ(window->indexOf(hwnd), i);
        EXPECT_EQ(::GetDlgCtrlID(hwnd), window->id(i));
        EXPECT_EQ(window->indexOfId(window->id(i)), i);
        const HWND parent = window->hwnd(control.parent);
        EXPECT_EQ(::GetParent(hwnd), parent ? parent : top);
        EXPECT_EQ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0, control.visible);
        EXPECT_EQ(::IsWindowEnabled(hwnd) != FALSE, control.enabled);
        if (control.caption) {
            EXPECT_EQ(windowText(hwnd), control.caption);
        }
    }
}

TEST_F(FormWindowTest, EachKindIsMadeOfItsWindowClass)
{
    const struct {
        const char* name;
        const wchar_t* className;
    } cases[] = {
        {"Label8", L"Static"},          {"Image4", L"PelmarPicture"}, {"Rey3", L"Button"},
        {"Option1", L"Button"},         {"Text3", L"Edit"},           {"File1", L"ListBox"},
        {"Slider1", L"msctls_trackbar32"}, {"ButtonPlus6", L"ButtonPlus"}, {"Frame1", L"FramePlus"},
        {"Shape4", L"Shape"},           {"RamLibre", L"XP_ProgressBar"}, {"aiMemCpu1", L"aiMemCpu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(_wcsicmp(className(window->hwnd(c.name)).c_str(), c.className), 0);
    }
    EXPECT_EQ(window->hwnd("Timer1"), nullptr);
    // The background picture lies under every other control; a shape lets what is under it show.
    EXPECT_EQ(::GetWindow(::GetWindow(top, GW_CHILD), GW_HWNDLAST), window->hwnd("Image4"));
    EXPECT_EQ(::GetWindowLongW(window->hwnd("Shape4"), GWL_EXSTYLE) & WS_EX_TRANSPARENT, WS_EX_TRANSPARENT);
    // Labels with a tool tip or a pointer of their own take the mouse; the others leave it.
    for (const auto& [name, notifies] : {std::pair{"Image3", true}, {"Label15", true}, {"Image4", false}, {"Label22", false}})
        EXPECT_EQ((::GetWindowLongW(window->hwnd(name), GWL_STYLE) & SS_NOTIFY) != 0, notifies) << name;
    EXPECT_FALSE(window->find("Nothing"));
    // The run's group begins, down the stacking, at its last button, which lies on top.
    EXPECT_EQ(::GetWindowLongW(window->hwnd("Option2"), GWL_STYLE) & WS_GROUP, WS_GROUP);
    EXPECT_EQ(::GetWindowLongW(window->hwnd("Option1"), GWL_STYLE) & WS_GROUP, 0);
}

TEST_F(FormWindowTest, AControlArrayElementIsFoundByItsIndex)
{
    const HWND frame = ::CreateWindowExW(0, L"PelmarFormTest", L"", WS_POPUP, 0, 0, 332, 251, nullptr, nullptr,
                                         instance, nullptr);
    {
        FormWindow advance(forms::advanceForm(), frame, instance);
        const auto fifth = advance.find("PelmarCB1", 5);
        ASSERT_TRUE(fifth);
        EXPECT_EQ(advance.control(*fifth).index, 5);
        EXPECT_FALSE(advance.find("PelmarCB1"));
    }
    ::DestroyWindow(frame);
}

TEST_F(FormWindowTest, RectanglesAndFontsFollowTheDpi)
{
    const struct {
        const char* name;
        RECT at96;  // left, top, right, bottom in the parent
        RECT at144;
    } cases[] = {
        {"Frame1", {8, 72, 502, 312}, {12, 108, 753, 468}},
        {"Label8", {12, 22, 240, 38}, {18, 33, 360, 57}},
        {"Slider1", {8, 38, 262, 62}, {12, 57, 393, 93}},
        {"ButtonPlus2", {424, 48, 502, 81}, {636, 72, 753, 122}}, // 33 * 1.5 rounds up
    };
    for (const unsigned dpi : {96u, 144u}) {
        window->layout(dpi);
        EXPECT_EQ(window->dpi(), dpi);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi));
            const RECT expected = dpi == 96 ? c.at96 : c.at144;
            const RECT r = placeOf(window->hwnd(c.name));
            EXPECT_EQ(r.left, expected.left);
            EXPECT_EQ(r.top, expected.top);
            EXPECT_EQ(r.right, expected.right);
            EXPECT_EQ(r.bottom, expected.bottom);
        }
        // Label20 has a font of its own; Label8 its frame's, the window's.
        LOGFONTW own{}, inherited{};
        const HWND label20 = window->hwnd("Label20");
        ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(label20, WM_GETFONT, 0, 0)), sizeof own, &own);
        ::GetObjectW(window->font(*window->find("Label8")), sizeof inherited, &inherited);
        EXPECT_EQ(own.lfHeight, -::MulDiv(11, static_cast<int>(dpi), 72));
        EXPECT_EQ(own.lfWeight, FW_BOLD);
        EXPECT_EQ(inherited.lfHeight, -::MulDiv(8, static_cast<int>(dpi), 72));
        EXPECT_EQ(inherited.lfWeight, FW_NORMAL);
        EXPECT_STREQ(inherited.lfFaceName, L"Arial");
    }
}

TEST_F(FormWindowTest, TheColoursOfADescriptionAreTheControlsOwnOnlyWhereItFillsThem)
{
    EXPECT_EQ(window->textColor(*window->find("Label22")), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(window->backgroundColor(*window->find("Label22")), std::nullopt);
    EXPECT_EQ(window->backgroundColor(*window->find("lblMinutesError")), RGB(0xB3, 0x26, 0x1E));
    EXPECT_EQ(window->textColor(*window->find("Label8")), std::nullopt);
}

// Through the live windows the master file gets the same bytes as through the description.
TEST_F(FormWindowTest, TheExportOfTheWindowIsTheDescriptionsOwn)
{
    const std::string fromWindow = runtime::utf8Of(folder / "window.lng");
    const std::string fromDescription = runtime::utf8Of(folder / "description.lng");
    ModTrans::SaveFormTexts(forms::win32::WindowControlList(*window), fromWindow);
    ModTrans::SaveFormTexts(forms::FormControlList(forms::frmEssaiMemCpuForm()), fromDescription);
    EXPECT_FALSE(readBytes(folder / "window.lng").empty());
    EXPECT_EQ(readBytes(folder / "window.lng"), readBytes(folder / "description.lng"));
}

TEST_F(FormWindowTest, AnImportSetsTheWindowsTextsAndTheFrenchFileBringsThemBack)
{
    const std::string master = runtime::utf8Of(folder / "Francais.lng");
    forms::win32::WindowControlList list(*window);
    ModTrans::SaveFormTexts(list, master);

    EXPECT_EQ(tipShown(window->hwnd("Label15")), L"Visiter notre site Officiel");
    EXPECT_EQ(tipShown(window->hwnd("Label8")), std::nullopt); // an empty tool tip shows none
    ModTrans::TranslateForm(&list, kSource + "/Lang/English.lng");
    EXPECT_EQ(tipShown(window->hwnd("Label15")), L"Visit our official website");
    EXPECT_EQ(windowText(window->hwnd("ButtonPlus6")), "&Home");
    EXPECT_EQ(windowText(window->hwnd("image2")), "Help");
    EXPECT_EQ(windowText(window->hwnd("Frame1")), "Information:");
    EXPECT_EQ(list.toolTip(controlAt(list, "Label15")), "Visit our official website");

    ModTrans::TranslateForm(&list, master);
    EXPECT_EQ(windowText(window->hwnd("ButtonPlus6")), "&Accueil");
    EXPECT_EQ(windowText(window->hwnd("Frame1")), "Information :");
    EXPECT_EQ(list.toolTip(controlAt(list, "Label15")), "Visiter notre site Officiel");
    EXPECT_EQ(list.caption(controlAt(list, "Timer1")), std::nullopt);
    EXPECT_EQ(list.formCaption(), "Pelmar Free");
}

namespace {

constexpr forms::Font kParentFont{};

constexpr forms::Control control(const char* kind, const char* name, const char* parent, int top, bool visible = true,
                                 const char* caption = "")
{
    return {kind, name, -1, parent, 10, top, 80, 20, caption, nullptr, visible, true, kParentFont,
            forms::kInherited, forms::kInherited, ""};
}

// A card holding a button and a run of option buttons, then a label with a button over it,
// a hidden box and an edit box.
constexpr forms::Control kNavigationControls[] = {
    {"FramePlus", "Card", -1, "Fixture", 0, 0, 200, 100, "Card", nullptr, true, true, kParentFont, forms::kInherited,
     forms::kInherited, ""},
    control("QPushButton", "First", "Card", 5),
    control("QRadioButton", "OptionA", "Card", 25),
    control("QRadioButton", "OptionB", "Card", 45),
    control("QRadioButton", "OptionC", "Card", 65),
    {"QLabel", "Frame", -1, "Fixture", 0, 100, 200, 60, "", nullptr, true, true, kParentFont, forms::kInherited,
     forms::kInherited, ""},
    control("QPushButton", "Over", "Fixture", 110),
    control("QCheckBox", "Hidden", "Fixture", 130, false),
    control("QLineEdit", "Edit", "Fixture", 170, true, "text"),
};
constexpr forms::Form kNavigationForm{"Fixture", "Fixture", 200, 200, kNavigationControls};

class FormNavigationTest : public testing::Test {
protected:
    FormNavigationTest()
    {
        registerClasses(instance);
        top = ::CreateWindowExW(0, L"PelmarFormTest", L"Fixture", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                                nullptr, instance, nullptr);
        window = std::make_unique<FormWindow>(kNavigationForm, top, instance);
    }
    ~FormNavigationTest() override
    {
        window.reset();
        ::DestroyWindow(top);
    }

    // The control that has the focus after the key, pressed on the focused control.
    std::string press(WPARAM key, bool shift = false)
    {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        ::SetKeyboardState(keys);
        const MSG message{::GetFocus(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(window->navigationKey(message));
        keys[VK_SHIFT] = 0;
        ::SetKeyboardState(keys);
        const forms::Control* focused = forms::win32::describedControl(::GetFocus());
        return focused ? focused->name : "";
    }

    // The names of a window's children, from the top of their stacking down.
    std::vector<std::string> stacking(HWND parent)
    {
        std::vector<std::string> names;
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (const forms::Control* described = forms::win32::describedControl(child))
                names.emplace_back(described->name);
        return names;
    }

    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    HWND top = nullptr;
    std::unique_ptr<FormWindow> window;
};

} // namespace

// As Qt stacks them: a later sibling above an earlier one, in the card as in the window.
TEST_F(FormNavigationTest, LaterSiblingsLieAboveEarlierOnes)
{
    EXPECT_EQ(stacking(top), (std::vector<std::string>{"Edit", "Hidden", "Over", "Frame", "Card"}));
    EXPECT_EQ(stacking(window->hwnd("Card")), (std::vector<std::string>{"OptionC", "OptionB", "OptionA", "First"}));
}

// Tab runs in walk order, into the card and out of it, over what is hidden or no tab stop;
// a run of option buttons is one stop, at its ticked button; the arrows tick the next one.
TEST_F(FormNavigationTest, TheFocusMovesInWalkOrder)
{
    ::SetFocus(window->hwnd("First"));
    EXPECT_EQ(press(VK_TAB), "OptionA");
    EXPECT_EQ(press(VK_TAB), "Over");
    EXPECT_EQ(press(VK_TAB), "Edit");
    DWORD start = 1, end = 0;
    ::SendMessageW(window->hwnd("Edit"), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    EXPECT_EQ(press(VK_TAB), "First");
    EXPECT_EQ(press(VK_TAB, true), "Edit");
    EXPECT_EQ(press(VK_TAB, true), "Over");

    ::SendMessageW(window->hwnd("OptionB"), BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(press(VK_TAB, true), "OptionB");
    EXPECT_EQ(press(VK_DOWN), "OptionC");
    EXPECT_EQ(::SendMessageW(window->hwnd("OptionC"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessageW(window->hwnd("OptionB"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(press(VK_RIGHT), "OptionA");
    EXPECT_EQ(::SendMessageW(window->hwnd("OptionC"), BM_GETCHECK, 0, 0), BST_UNCHECKED); // one group
    EXPECT_EQ(press(VK_UP), "OptionC");
    EXPECT_EQ(press(VK_TAB), "Over");
}
