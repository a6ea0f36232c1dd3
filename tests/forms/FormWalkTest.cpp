// The translation walk over the form descriptions, as the Win32 front-end will walk them:
// the master file it writes, and what an import sets.

#include "forms/FormControlList.h"
#include "forms/Forms.h"
#include "lang/ModTrans.h"
#include "lang/RunTimeTexts.h"
#include "platform/fake/FakeDesktop.h"
#include "runtime/Utf8Path.h"
#include "support/ControlLists.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace {

const std::string kSource = PELMAR_SOURCE_DIR;

class FormWalk : public testing::Test {
protected:
    TempFolder folder;
    void TearDown() override { lang::resetTexts(); }
};

} // namespace

TEST_F(FormWalk, EveryFormIsDescribedUnderItsOwnNameWithUniqueKeys)
{
    const char* const names[] = {"frmEssaiMemCpu", "frmMenu", "advance", "propAiMemCpu"};
    ASSERT_EQ(forms::allForms().size(), std::size(names));
    for (std::size_t f = 0; f < std::size(names); ++f) {
        const forms::Form& form = *forms::allForms()[f];
        EXPECT_STREQ(form.name, names[f]);
        std::map<std::pair<std::string, int>, int> seen;
        for (const forms::Control& control : form.controls)
            EXPECT_EQ(++seen[std::make_pair(std::string(control.name), control.index)], 1) << form.name << ": " << control.name << " twice";
    }
}

// The program writes the run-time texts, then the main window's texts as they stand after
// its load composed the system lines, then the tray menu's: through the descriptions the
// same bytes come out as from the Qt windows (this copy was written by the Linux program).
TEST_F(FormWalk, TheMasterFileWrittenThroughTheDescriptionsIsTheProgramsOwn)
{
    const std::string master = runtime::utf8Of(folder / "Francais.lng");
    ModTrans::SaveRunTimeTexts(master);

    forms::FormControlList main(forms::frmEssaiMemCpuForm());
    const std::pair<const char*, const char*> systemLines[] = {
        {"Label7", "Système : Linux"},
        {"Label1", "Version : 7.03.0"},
        {"Label11", "Nom Machine : VM"},
        {"Label12", "Adresse IP : 192.0.2.2"},
        {"Label2", "Update Info : Debian GNU/Linux 12 (bookworm)"},
    };
    for (const auto& [name, text] : systemLines)
        main.setCaption(controlAt(main, name), text);
    ModTrans::SaveFormTexts(main, master);
    ModTrans::SaveFormTexts(forms::FormControlList(forms::frmMenuForm()), master);

    EXPECT_EQ(readBytes(folder / "Francais.lng"), readBytes(runtime::utf8Path(kSource + "/tests/forms/Francais.lng")));
}

TEST_F(FormWalk, AnImportFromTheEnglishFileSetsTheTextsItNamesAndLeavesTheOthers)
{
    const std::string english = kSource + "/Lang/English.lng";
    forms::FormControlList menu(forms::frmMenuForm());
    forms::FormControlList advance(forms::advanceForm());
    ModTrans::TranslateForm(&menu, english);
    ModTrans::TranslateForm(&advance, english);
    EXPECT_EQ(ModTrans::LangFile(), english);

    struct Case {
        lang::ControlList* list;
        const char* name;
        int index;
        std::optional<std::string> caption;
        std::optional<std::string> toolTip;
    };
    const Case cases[] = {
        {&menu, "quit", -1, "&Quit", std::nullopt},  // a menu item has no tool tip
        {&menu, "s1", -1, "-", std::nullopt},        // a separator stays one
        {&menu, "mmm", -1, "&Statistics", std::nullopt}, // nor has a menu
        {&advance, "PelmarCB1", 5, "&Enable fast memory access", ""},
        {&advance, "ReyCommand1", -1, "&Close", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t i = controlAt(*c.list, c.name, c.index);
        EXPECT_EQ(c.list->caption(i), c.caption);
        EXPECT_EQ(c.list->toolTip(i), c.toolTip);
    }
    EXPECT_EQ(menu.formCaption(), "Pelmar Free Ram (Win: 95-98-Me-NT4-2000-XP)");
}

TEST_F(FormWalk, AControlWithoutACaptionGetsNoneFromAFileThatNamesOne)
{
    writeBytes(folder / "Odd.lng", "[frmEssaiMemCpu]\r\nTimer1.Caption=a timer\r\nShape4.Caption=a shape\r\n");
    forms::FormControlList main(forms::frmEssaiMemCpuForm());
    ModTrans::TranslateForm(&main, runtime::utf8Of(folder / "Odd.lng"));
    EXPECT_EQ(main.caption(controlAt(main, "Timer1")), std::nullopt);
    EXPECT_EQ(main.caption(controlAt(main, "Shape4")), std::nullopt);
}

// The load step as the Win32 front-end runs it: export into the master, the setting, then
// the import, unless the window was closed during a yield.
TEST_F(FormWalk, TheLoadStepExportsThenImportsTheChosenFileUnlessTheWindowClosed)
{
    std::filesystem::create_directory(folder / "Lang");
    writeBytes(folder / "Lang" / "English.lng", "[frmMenu]\r\nquit.Caption=&Quit\r\n");
    const std::string programFolder = runtime::utf8Of(folder.path());
    const std::string master = programFolder + "/Lang/Francais.lng";
    const std::string english = programFolder + "/Lang/English.lng";
    struct Case {
        const char* what;
        bool chosen;
        bool closed;
        bool inEnglish; // LangFile: the English file, else the master
        const char* quit;
    };
    const Case cases[] = {
        {"a chosen file", true, false, true, "&Quit"},
        {"no choice yet: the master", false, false, false, "Quiter"},
        {"closed during the load", true, true, true, "Quiter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(runtime::utf8Path(master));
        platform::FakeDesktop desktop;
        if (c.chosen)
            desktop.settings["Pelmar Free/FILES/LNG"] = english;
        forms::FormControlList menu(forms::frmMenuForm());
        int yields = 0;
        ModTrans::translateAtLoad(menu, desktop, programFolder, [&] { return ++yields < 2 || !c.closed; });

        EXPECT_EQ(yields, 2);
        EXPECT_NE(readBytes(runtime::utf8Path(master)).find("quit.Caption=Quiter\r\n"), std::string::npos);
        EXPECT_EQ(ModTrans::LangFile(), c.inEnglish ? english : master);
        EXPECT_EQ(menu.caption(controlAt(menu, "quit")), c.quit);
    }
}
