// The change of language as a plain observer, with windows described by their forms
// following it as every front-end's windows do.

#include "forms/FormControlList.h"
#include "forms/Forms.h"
#include "lang/LanguageChange.h"
#include "lang/ModTrans.h"
#include "lang/RunTimeTexts.h"
#include "runtime/Utf8Path.h"
#include "support/ControlLists.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Subscribes observers to the LanguageChange singleton and compares the order in which they are
// told, recorded in seen. The singleton outlives each test, so subscribe() notes every
// subscription and TearDown removes them; otherwise the next test's change would call lambdas that
// refer to a finished test's variables. An observer is a pair of callbacks, the first given the
// file's path and the second told of new run-time texts, and either may be left empty.
class LanguageChangeTest : public testing::Test {
protected:
    TempFolder folder;
    lang::LanguageChange& change = lang::LanguageChange::instance();
    std::vector<lang::LanguageChange::Subscription> subscriptions;
    std::vector<std::string> seen;

    lang::LanguageChange::Subscription subscribe(lang::LanguageChange::Observer observer)
    {
        subscriptions.push_back(change.subscribe(std::move(observer)));
        return subscriptions.back();
    }
    void TearDown() override
    {
        // Subscriptions that a test has already ended are still in this list, so they are
        // unsubscribed a second time here.
        for (const lang::LanguageChange::Subscription subscription : subscriptions)
            change.unsubscribe(subscription);
        lang::resetTexts();
    }
    std::string file(const std::string& name, const std::string& bytes)
    {
        writeBytes(folder / name, bytes);
        return runtime::utf8Of(folder / name);
    }
};

} // namespace

TEST_F(LanguageChangeTest, AnAnnouncementTranslatesEveryFollowingWindowInOrderAfterTheRunTimeTexts)
{
    const std::string english = file("English.lng", "[frmMenu]\r\nquit.Caption=&Quit\r\n"
                                                    "[advance]\r\nReyCommand1.Caption=&Close\r\n"
                                                    "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n");
    forms::FormControlList menu(forms::frmMenuForm());
    forms::FormControlList advance(forms::advanceForm());
    for (lang::ControlList* window : {static_cast<lang::ControlList*>(&menu), static_cast<lang::ControlList*>(&advance)})
        subscribe({[this, window](const std::string& to) {
                       ModTrans::TranslateForm(window, to);
                       // Reading a run-time text inside the window's callback shows whether the
                       // new table was already in place when the window was told.
                       seen.push_back(window->formName() + ": " + lang::text(lang::Text::MemoryFree, {"1"}));
                   },
                   {}});
    // Subscribed last and yet expected first in seen: the run-time text callbacks come before the
    // windows' callbacks, whatever the order of subscription.
    subscribe({{}, [this] { seen.push_back("texts"); }});

    change.announce(english);

    EXPECT_EQ(ModTrans::LangFile(), english);
    EXPECT_EQ(menu.caption(controlAt(menu, "quit")), "&Quit");
    EXPECT_EQ(advance.caption(controlAt(advance, "ReyCommand1")), "&Close");
    EXPECT_EQ(seen, (std::vector<std::string>{"texts", "frmMenu: Free memory: 1 MB", "advance: Free memory: 1 MB"}));
}

TEST_F(LanguageChangeTest, AnObserverUnsubscribedWhileAChangeIsToldIsNotToldAnyMore)
{
    // Declared before the first observer because that lambda captures it by reference; it gets its
    // real value below, before any change is told.
    lang::LanguageChange::Subscription second = 0;
    subscribe({[&](const std::string&) {
                   seen.push_back("first");
                   change.unsubscribe(second);
               },
               {}});
    second = subscribe({[&](const std::string&) { seen.push_back("second"); }, {}});
    lang::LanguageChange::Subscription self = 0;
    self = subscribe({[&](const std::string&) {
                          seen.push_back("third");
                          change.unsubscribe(self); // its own call runs to its end
                          seen.push_back("third, after");
                      },
                      {}});
    change.changed("a");
    change.changed("b");
    // Change "a" reaches first, which removes second before its turn, and then third, which
    // removes itself but still finishes. Change "b" finds first alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "third, after", "first"}));
}

TEST_F(LanguageChangeTest, AnImportThatChangesTheRunTimeTextsTellsTheirObserversOnce)
{
    int told = 0;
    subscribe({{}, [&] { ++told; }});
    const std::string english = file("English.lng", "[Texts]\r\nMemoryFree=Free memory: %1 MB\r\n");
    forms::FormControlList menu(forms::frmMenuForm());
    ModTrans::TranslateForm(&menu, english);
    ModTrans::TranslateForm(&menu, english); // a second window's import from the same file
    EXPECT_EQ(told, 1);
    // Without a Texts section MemoryFree falls back to French, which is a second change of the
    // table. The null window limits the import to the run-time texts.
    ModTrans::TranslateForm(nullptr, file("Old.lng", "[frmMenu]\r\nquit.Caption=Quit\r\n"));
    EXPECT_EQ(told, 2);
}
