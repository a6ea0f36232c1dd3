/*
 * Builds a native pop-up menu from the form description and keeps it in step with the captions
 * held in m_list. A control's index in the description ties everything together: it gives the
 * item's command, its entry in m_places and its caption. Translations and statistics change m_list
 * first, and showCaption then copies the text into the live item. A choice travels the other way,
 * from command to control name to TrayItem, and leaves through the clicked hook.
 */
#include "TrayMenu.h"

#include "forms/Forms.h"
#include "lang/ModTrans.h"
#include "platform/Desktop.h"
#include "text/Utf16.h"

#include <array>
#include <cstring>
#include <utility>

namespace tray::win32 {

namespace {

// Each control's item carries the command kFirstCommand + its place in the description; 0
// is what the pop-up gives when nothing was chosen.
constexpr UINT kFirstCommand = 1;

// The controls of the items that do something, in TrayItem's order.
constexpr std::array<const char*, 5> kItemNames{"retour", "update", "contact", "pelmar", "quit"};

// Control 0 gets command 1, control 4 gets command 5. popUp and itemsOf subtract kFirstCommand to
// get back to the control, so the three must change together.
UINT commandOf(std::size_t control)
{
    return kFirstCommand + UINT(control);
}

bool isMenu(const forms::Control& control)
{
    return std::strcmp(control.kind, "QMenu") == 0;
}

// The caption may be null, hence the test before strcmp. A submenu is never taken for a separator,
// even with "-" as its caption.
bool isSeparator(const forms::Control& control)
{
    return !isMenu(control) && control.caption && std::strcmp(control.caption, "-") == 0;
}

// wchar_t is 16 bits wide on Windows, so the UTF-16 units carry over one for one, surrogate pairs
// included.
std::wstring wide(std::string_view text)
{
    const std::u16string units = text::utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

std::string utf8(const std::wstring& text)
{
    return text::utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

// A name that is not found gives the number of controls, one past the last index; callers must
// check for it before indexing.
std::size_t controlNamed(const forms::Form& form, std::string_view name)
{
    for (std::size_t i = 0; i < form.controls.size(); ++i)
        if (form.controls[i].name == name)
            return i;
    return form.controls.size();
}

} // namespace

// m_places has its full size before build runs, since build writes into it by control index.
// m_form is a reference, so the description must outlive this object.
TrayMenu::TrayMenu(Hooks hooks)
    : m_hooks(std::move(hooks)),
      m_form(forms::frmMenuForm()),
      m_list(m_form),
      m_menu(CreatePopupMenu()),
      m_places(m_form.controls.size())
{
    // The pop-up is the menu that stands in the window itself: `menu`.
    for (const forms::Control& control : m_form.controls)
        if (isMenu(control) && std::strcmp(control.parent, m_form.name) == 0) {
            build(m_menu, control.name);
            break;
        }
}

// DestroyMenu also destroys the submenus attached to the menu, so the handles made in build need
// no release of their own.
TrayMenu::~TrayMenu()
{
    DestroyMenu(m_menu);
}

// The controls that stand in `parent`, in the description's order. A menu's own visibility
// only says that it is not open; an action that is not visible has no item.
void TrayMenu::build(HMENU menu, const char* parent)
{
    // Position counts the items inserted in this menu, not the controls passed over. If controls
    // 0, 1 and 2 share a parent and 1 is an invisible action, control 2 lands at position 1 but
    // keeps command 3.
    UINT position = 0;
    for (std::size_t i = 0; i < m_form.controls.size(); ++i) {
        const forms::Control& control = m_form.controls[i];
        if (std::strcmp(control.parent, parent) != 0 || (!isMenu(control) && !control.visible))
            continue;
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
        item.wID = commandOf(i);
        item.fType = isSeparator(control) ? MFT_SEPARATOR : MFT_STRING;
        item.fState = control.enabled ? MFS_ENABLED : MFS_DISABLED;
        // A string item is made with its text: one made without would stay a separator.
        std::wstring caption = wide(m_list.caption(i).value_or(std::string()));
        // InsertMenuItemW copies the text, so the local caption only has to live until that call.
        if (!isSeparator(control)) {
            item.fMask |= MIIM_STRING;
            item.dwTypeData = caption.data();
        }
        // The submenu is filled by the same function, matching children on this control's name;
        // each level counts its positions from 0.
        if (isMenu(control)) {
            item.fMask |= MIIM_SUBMENU;
            item.hSubMenu = CreatePopupMenu();
            build(item.hSubMenu, control.name);
        }
        InsertMenuItemW(menu, position, TRUE, &item);
        // Positions stay valid because items are inserted in order, each after the last, and none
        // is removed later.
        m_places[i] = Place{menu, position};
        ++position;
    }
}

void TrayMenu::showCaption(std::size_t control)
{
    const Place& place = m_places[control];
    // The place is null for a control that got no item, such as an invisible action or the
    // pop-up's own menu control. A separator has no text to change.
    if (!place.menu || isSeparator(m_form.controls[control]))
        return;
    std::wstring caption = wide(m_list.caption(control).value_or(std::string()));
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STRING;
    item.dwTypeData = caption.data();
    SetMenuItemInfoW(place.menu, place.position, TRUE, &item);
}

void TrayMenu::showCaptions()
{
    for (std::size_t i = 0; i < m_places.size(); ++i)
        showCaption(i);
}

void TrayMenu::translateAtLoad(const std::string& programFolder)
{
    // The translation changes only the captions in m_list; the menu shows them once showCaptions
    // has copied them over.
    ModTrans::translateAtLoad(m_list, platform::Desktop::instance(), programFolder, m_hooks.yield);
    showCaptions();
}

void TrayMenu::translate()
{
    ModTrans::TranslateForm(&m_list, ModTrans::LangFile());
    showCaptions();
}

// The memory tick writes them at every tick, the menu being open or not.
void TrayMenu::setStatistics(const std::string& freeText, const std::string& usedText)
{
    // The pairs hold references to the caller's strings, which is enough as they are used only
    // within this call.
    const std::pair<const char*, const std::string&> entries[] = {{"RL", freeText}, {"RO", usedText}};
    for (const auto& [name, text] : entries) {
        const std::size_t control = controlNamed(m_form, name);
        if (control == m_form.controls.size())
            continue;
        m_list.setCaption(control, text);
        showCaption(control);
    }
}

void TrayMenu::popUp(TrayItem defaultItem)
{
    // The default item is found by command, not by position (the FALSE), so items left out of the
    // menu do not shift it. defaultItem indexes kItemNames directly and must be one of its five
    // values.
    SetMenuDefaultItem(m_menu, commandOf(controlNamed(m_form, kItemNames[std::size_t(defaultItem)])), FALSE);
    const UINT chosen = m_hooks.track(m_menu, m_hooks.owner);
    // Testing the lower bound first keeps the unsigned subtraction from wrapping when nothing was
    // chosen. With 10 controls, commands 1 to 10 pass, giving indexes 0 to 9.
    if (chosen < kFirstCommand || chosen - kFirstCommand >= m_form.controls.size())
        return;
    const std::string_view name = m_form.controls[chosen - kFirstCommand].name;
    // The place in kItemNames is the TrayItem's value, so "contact" gives item 2. A chosen control
    // whose name is not listed there reports nothing.
    for (std::size_t item = 0; item < kItemNames.size(); ++item)
        if (name == kItemNames[item]) {
            m_hooks.clicked(TrayItem(item));
            return;
        }
}

void TrayMenu::open(const std::string& target)
{
    m_hooks.open(target);
}

std::vector<MenuItemState> TrayMenu::items() const
{
    return itemsOf(m_menu);
}

std::vector<MenuItemState> TrayMenu::itemsOf(HMENU menu) const
{
    std::vector<MenuItemState> states;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        // With no text buffer given, this first query returns the caption's length in cch, along
        // with the states.
        item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
        if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &item))
            continue;
        const HMENU submenu = item.hSubMenu;
        MenuItemState state;
        // An item whose command lies outside the description's range is still listed, but with an
        // empty name.
        if (item.wID >= kFirstCommand && item.wID - kFirstCommand < m_form.controls.size())
            state.name = m_form.controls[item.wID - kFirstCommand].name;
        state.separator = (item.fType & MFT_SEPARATOR) != 0;
        state.enabled = (item.fState & MFS_DISABLED) == 0;
        state.checked = (item.fState & MFS_CHECKED) != 0;
        state.isDefault = (item.fState & MFS_DEFAULT) != 0;
        if (!state.separator && item.cch > 0) {
            // The buffer needs one unit more than the length for the closing zero, and cch comes
            // back without it. A caption of 4 units gets a buffer of 5 and is resized to 4. If
            // this second query fails, the item is kept with an empty caption.
            std::wstring caption(item.cch + 1, L'\0');
            item.fMask = MIIM_STRING;
            item.dwTypeData = caption.data();
            item.cch = UINT(caption.size());
            if (GetMenuItemInfoW(menu, UINT(position), TRUE, &item)) {
                caption.resize(item.cch);
                state.caption = utf8(caption);
            }
        }
        if (submenu)
            state.items = itemsOf(submenu);
        states.push_back(std::move(state));
    }
    return states;
}

} // namespace tray::win32
