// Opening files and addresses: answers asked ahead by kind, a message when nothing opens.

#include "widgets/Opener.h"

#include "platform/fake/FakeDesktop.h"

#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OpenerTest : public testing::Test {
protected:
    platform::FakeDesktop desktop;
    QWidget parent;

    // The boxes are found as children of parent, so the count covers every one still alive since
    // the test began.
    QList<QMessageBox*> messages() const { return parent.findChildren<QMessageBox*>(QStringLiteral("cannotOpen")); }
};

} // namespace

TEST_F(OpenerTest, AnAddressIsAnsweredForByItsSchemeAFileByItsPath)
{
    std::vector<std::string> asked;
    // Captures asked by reference, so asked is declared before the opener and outlives it.
    desktop.canOpenAnswer = [&](const std::string& target) {
        asked.push_back(target);
        return target.starts_with("mailto:");
    };
    widgets::Opener opener(desktop);
    opener.ask({"mailto:someone@example.org", "/app/Help/Hlp.chm"});
    // Needed before asked and the answers are read.
    opener.waitForAnswers();
    EXPECT_EQ(asked, (std::vector<std::string>{"mailto:someone@example.org", "/app/Help/Hlp.chm"}));
    // Another address of the same scheme shares the answer, while a path must match exactly:
    // EnHlp.chm stays unknown although Hlp.chm was answered.
    EXPECT_EQ(opener.canOpen("mailto:other@example.org?subject=hello"), true);
    EXPECT_EQ(opener.canOpen("/app/Help/Hlp.chm"), false);
    EXPECT_EQ(opener.canOpen("/app/Help/EnHlp.chm"), std::nullopt);
    EXPECT_EQ(opener.canOpen("https://example.org/"), std::nullopt);
}

TEST_F(OpenerTest, WhatNothingOpensIsNotTriedAndAMessageSaysSo)
{
    desktop.openable = false;
    widgets::Opener opener(desktop);
    opener.ask({"https://example.org/"});
    // The page differs from the address asked about, but its https scheme is the same, so that
    // refusal applies.
    EXPECT_FALSE(opener.open("https://example.org/page", &parent));
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(messages().size(), 1);
    // Plain text keeps an address from being interpreted as markup.
    EXPECT_EQ(messages()[0]->textFormat(), Qt::PlainText);
    EXPECT_NE(messages()[0]->text().indexOf(QStringLiteral("https://example.org/page")), -1);
}

TEST_F(OpenerTest, ATargetNeverAskedAboutIsTriedAndAFailedStartIsTold)
{
    widgets::Opener opener(desktop);
    EXPECT_TRUE(opener.open("/app/Help/Hlp.chm", &parent));
    EXPECT_TRUE(messages().isEmpty());
    desktop.opens = false;
    EXPECT_FALSE(opener.open("/app/Help/Hlp.chm", &parent));
    // A failed start is recorded too, hence two entries but one message.
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"/app/Help/Hlp.chm", "/app/Help/Hlp.chm"}));
    EXPECT_EQ(messages().size(), 1);
}
