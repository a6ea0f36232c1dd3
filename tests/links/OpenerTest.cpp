// Opening files and addresses: answers asked ahead by kind, nothing tried that nothing opens.

#include "links/Opener.h"

#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>
#include <string>
#include <vector>

TEST(Opener, AnAddressIsAnsweredForByItsSchemeAFileByItsPath)
{
    platform::FakeDesktop desktop;
    std::vector<std::string> asked;
    desktop.canOpenAnswer = [&](const std::string& target) {
        asked.push_back(target);
        return target.starts_with("mailto:");
    };
    links::Opener opener(desktop);
    opener.ask({"mailto:someone@example.org", "/app/Help/Hlp.chm"});
    // The questions are put to the desktop on another thread, so the list may be read only after
    // this wait.
    opener.waitForAnswers();
    EXPECT_EQ(asked, (std::vector<std::string>{"mailto:someone@example.org", "/app/Help/Hlp.chm"}));
    // A yes for one mailto address holds for another, whatever follows the scheme.
    EXPECT_EQ(opener.canOpen("mailto:other@example.org?subject=hello"), true);
    EXPECT_EQ(opener.canOpen("/app/Help/Hlp.chm"), false);
    // A file's answer covers its own path: a neighbour in the same folder, or a scheme not asked
    // about, has no answer yet.
    EXPECT_EQ(opener.canOpen("/app/Help/EnHlp.chm"), std::nullopt);
    EXPECT_EQ(opener.canOpen("https://example.org/"), std::nullopt);
}

TEST(Opener, WhatNothingOpensIsNotTried)
{
    platform::FakeDesktop desktop;
    desktop.openable = false;
    links::Opener opener(desktop);
    opener.ask({"https://example.org/"});
    // The no given for the scheme covers this other page too, so the call fails without reaching
    // the desktop.
    EXPECT_FALSE(opener.open("https://example.org/page"));
    EXPECT_TRUE(desktop.opened.empty());
}

TEST(Opener, ATargetNeverAskedAboutIsTriedAndAFailedStartIsSaid)
{
    platform::FakeDesktop desktop;
    links::Opener opener(desktop);
    EXPECT_TRUE(opener.open("/app/Help/Hlp.chm"));
    // The fake still records a start that fails, hence two entries below.
    desktop.opens = false;
    EXPECT_FALSE(opener.open("/app/Help/Hlp.chm"));
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"/app/Help/Hlp.chm", "/app/Help/Hlp.chm"}));
}

// The program's end does not wait for every question: those not asked yet are dropped.
TEST(Opener, AnAbandonedOpenerWaitsOnlyForTheQuestionBeingAsked)
{
    platform::FakeDesktop desktop;
    std::atomic<int> asked{0};
    std::atomic<bool> asking{false};
    desktop.canOpenAnswer = [&](const std::string&) {
        asking = true;
        ++asked;
        // Keeps the first question going while the test abandons the opener; a quick answer could
        // let the second one start and make the count 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
    };
    auto opener = std::make_unique<links::Opener>(desktop);
    opener->ask({"/a", "/b", "/c", "/d", "/e", "/f"});
    // Abandoning before the first question has begun could leave the count at 0.
    while (!asking)
        std::this_thread::yield();
    opener->abandon();
    opener.reset();
    EXPECT_EQ(asked, 1);
}
