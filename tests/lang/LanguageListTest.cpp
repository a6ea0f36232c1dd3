// The language list widget: the names in the order given, the selection kept while listed.

#include "lang/qt/LanguageList.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Reads a list widget's texts in row order, so that the test can compare them after each refill by
// showLanguageNames.
QStringList itemsOf(const QListWidget& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

} // namespace

TEST(LanguageList, ListedAgainTheSelectedNameStaysSelectedWhileItIsListed)
{
    QListWidget File1;
    EXPECT_EQ(lang::selectedLanguageName(&File1), "");
    lang::showLanguageNames(&File1, {"English.lng", "Francais.lng"});
    File1.setCurrentRow(0);
    EXPECT_EQ(lang::selectedLanguageName(&File1), "English.lng");

    // English.lng moves from row 0 to row 1, so keeping the row instead of the name would select
    // Deutsch.lng.
    lang::showLanguageNames(&File1, {"Deutsch.lng", "English.lng", "Francais.lng"});
    EXPECT_EQ(itemsOf(File1), (QStringList{"Deutsch.lng", "English.lng", "Francais.lng"}));
    EXPECT_EQ(lang::selectedLanguageName(&File1), "English.lng");

    // The selected name is gone, and the selection must not pass to the remaining one.
    lang::showLanguageNames(&File1, {"Francais.lng"});
    EXPECT_EQ(lang::selectedLanguageName(&File1), "");
    lang::showLanguageNames(&File1, {});
    EXPECT_EQ(File1.count(), 0);
}
