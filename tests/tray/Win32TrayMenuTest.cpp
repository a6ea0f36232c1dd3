// The tray menu frmMenu on Win32: made from its description at its first use, translated,
// with its statistics entries, and its default item at each pop-up.
#include "Win32TrayFixture.h"

#include "lang/ModTrans.h"

#include <string>
#include <vector>

namespace {

using tray::win32::MenuItemState;

MenuItemState separator(const char* name)
{
    MenuItemState item;
    item.name = name;
    item.separator = true;
    return item;
}

MenuItemState entry(const char* name, const char* caption, std::vector<MenuItemState> items = {})
{
    MenuItemState item;
    item.name = name;
    item.caption = caption;
    item.items = std::move(items);
    return item;
}

// The pop-up's items in the order of the description, with these captions (by name).
std::vector<MenuItemState> menuWith(const char* retour, const char* mmm, const char* rl, const char* ro,
                                    const char* update, const char* contact, const char* pelmar, const char* quit)
{
    return {separator("s1"),
            entry("retour", retour),
            entry("mmm", mmm, {entry("RL", rl), entry("RO", ro)}),
            separator("rr"),
            entry("update", update),
            entry("contact", contact),
            entry("pelmar", pelmar),
            separator("s3"),
            entry("quit", quit)};
}

// Tests index into this list: 1 is retour, 2 is mmm with its two statistics entries. No item is
// marked as default here.
const std::vector<MenuItemState> kFrench = menuWith("&Pelmar Free", "&Statistiques", "Libre : 512 Mo", "Occupée : 1536 Mo",
                                                    "&Update", "&Contactez Moi", "&Pelmar Web Site", "Quiter");

} // namespace

TEST_F(Win32TrayTest, TheMenuIsMadeAndLoadedAtTheFirstStatisticsAndHoldsTheDescriptionsItems)
{
    // Nothing exists until the menu is first needed; setStatistics is enough to make it, without
    // any pop-up.
    EXPECT_TRUE(icon->menuItems().empty());
    icon->setStatistics("Libre : 512 Mo", "Occupée : 1536 Mo");

    EXPECT_EQ(icon->menuItems(), kFrench);
    EXPECT_EQ(yields, 2);
    // Loading the menu also writes its built-in captions into the French file on disk, with CRLF
    // line ends.
    const std::string master = readBytes(folder / "Lang" / "Francais.lng");
    EXPECT_NE(master.find("[frmMenu]\r\n"), std::string::npos);
    EXPECT_NE(master.find("quit.Caption=Quiter\r\n"), std::string::npos);
}

TEST_F(Win32TrayTest, ThePopUpShowsRetourAsItsDefaultItem)
{
    icon->hideToTray();
    icon->setStatistics("Libre : 512 Mo", "Occupée : 1536 Mo");
    std::vector<MenuItemState> shown;
    whileOpen = [&](HMENU menu) {
        // Read while the pop-up is open, since the default item is set for the pop-up: the same
        // menu made by setStatistics alone has none.
        shown = icon->menuItems();
        // FALSE asks for the item's command identifier rather than its position, so it can be
        // compared with the command found by caption.
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), commandWithCaption(menu, L"&Pelmar Free"));
        return 0u;
    };
    mouse(WM_RBUTTONUP);

    std::vector<MenuItemState> expected = kFrench;
    expected[1].isDefault = true;
    EXPECT_EQ(shown, expected);
}

TEST_F(Win32TrayTest, StatisticsWrittenWhileTheMenuIsOpenShowInIt)
{
    icon->hideToTray();
    std::vector<MenuItemState> shown;
    whileOpen = [&](HMENU) {
        // Written from inside the open pop-up, then read back at once: the new texts must reach
        // the menu on show, not wait for the next one.
        icon->setStatistics("Libre : 100 Mo", "Occupée : 1948 Mo");
        shown = icon->menuItems();
        return 0u;
    };
    mouse(WM_RBUTTONUP);

    // Guards the index 2 below, should the pop-up never have run and left the list empty.
    ASSERT_EQ(shown.size(), kFrench.size());
    EXPECT_EQ(shown[2].items, (std::vector<MenuItemState>{entry("RL", "Libre : 100 Mo"), entry("RO", "Occupée : 1948 Mo")}));
}

TEST_F(Win32TrayTest, TheMenuTakesTheChosenLanguageAtItsLoadAndAtAChange)
{
    const std::string english = programFolder() + "/Lang/English.lng";
    std::filesystem::copy_file(runtime::utf8Path(std::string(PELMAR_SOURCE_DIR) + "/Lang/English.lng"),
                               runtime::utf8Path(english));
    const std::vector<MenuItemState> inEnglish = menuWith("&Pelmar Free", "&Statistics", "Free: 512 MB", "Used: 1536 MB",
                                                          "&Update", "&Contact Me", "Pelmar &Web Site", "&Quit");

    SCOPED_TRACE("chosen before the load");
    // Must be set before setStatistics, because that first call makes the menu and loads it in the
    // language chosen at that moment.
    desktop.settings["Pelmar Free/FILES/LNG"] = english;
    icon->setStatistics("Free: 512 MB", "Used: 1536 MB");
    EXPECT_EQ(icon->menuItems(), inEnglish);

    SCOPED_TRACE("back to French, then English again");
    ModTrans::TranslateForm(nullptr, programFolder() + "/Lang/Francais.lng");
    // Changing the language does not by itself redo this menu in the test's sequence; retranslate
    // takes the new captions. It also puts the file's "Ram Libre" and "Ram occupé" back over the
    // figures.
    icon->retranslate();
    EXPECT_EQ(icon->menuItems(), menuWith("&Pelmar Free", "&Statistiques", "Ram Libre", "Ram occupé", "&Update",
                                          "&Contactez Moi", "&Pelmar Web Site", "Quiter"));
    ModTrans::TranslateForm(nullptr, english);
    icon->retranslate();
    // The figures were overwritten by the translation, so whoever changes the language has to
    // write the statistics again.
    icon->setStatistics("Free: 512 MB", "Used: 1536 MB");
    EXPECT_EQ(icon->menuItems(), inEnglish);
}
