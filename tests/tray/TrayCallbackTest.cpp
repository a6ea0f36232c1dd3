/*
 * Checks how TrayCallback turns mouse messages into its two actions, showing the window and
 * opening the menu. It records each message first, then acts unless an action is already running;
 * the busy flag guards against messages that arrive from inside an action. Counters raised by the
 * actions show what ran.
 */
#include "tray/TrayCallback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

using tray::TrayCallback;

namespace {

struct Counts {
    int shown = 0;
    int popUps = 0;
};

// One message with the number of times each action must run for it; the text names the message
// when a check fails.
struct DecodeCase {
    std::int32_t message;
    int shown;
    int popUps;
    const char* what;
};

class TrayCallbackDecode : public ::testing::TestWithParam<DecodeCase> {};

} // namespace

TEST_P(TrayCallbackDecode, ActsOnlyOnLeftDoubleClickAndRightRelease)
{
    const DecodeCase c = GetParam();
    Counts counts;
    // The order matters: the first action shows the window, the second opens the menu.
    TrayCallback callback({[&] { ++counts.shown; }, [&] { ++counts.popUps; }});

    callback.decode(c.message);

    EXPECT_EQ(counts.shown, c.shown) << c.what;
    EXPECT_EQ(counts.popUps, c.popUps) << c.what;
    EXPECT_EQ(callback.lastMessage(), c.message);
    EXPECT_FALSE(callback.busy());
}

// A double-click reaches a window as 513, 514, 515, 514; only 515 acts, so the window is shown
// once. The menu waits for the right button's release, 517, and not its press, 516.
INSTANTIATE_TEST_SUITE_P(Messages, TrayCallbackDecode,
                         ::testing::Values(DecodeCase{512, 0, 0, "mouse move"},
                                           DecodeCase{513, 0, 0, "left button down"},
                                           DecodeCase{514, 0, 0, "left button up (single click)"},
                                           DecodeCase{515, 1, 0, "left double-click"},
                                           DecodeCase{516, 0, 0, "right button down"},
                                           DecodeCase{517, 0, 1, "right button up"},
                                           DecodeCase{518, 0, 0, "right double-click"},
                                           DecodeCase{519, 0, 0, "middle button down"},
                                           DecodeCase{520, 0, 0, "middle button up"},
                                           DecodeCase{0, 0, 0, "nothing"},
                                           DecodeCase{-515, 0, 0, "negative"}));

TEST(TrayCallback, MessagesDuringTheOpenMenuAreDroppedButRecorded)
{
    Counts counts;
    // The action needs the callback that it is itself handed to, so it goes through a pointer set
    // after construction and before the first decode.
    TrayCallback* self = nullptr;
    bool busyInside = false;
    TrayCallback callback({[&] { ++counts.shown; },
                           [&] {
                               ++counts.popUps;
                               busyInside = self->busy();
                               // These calls stand for clicks that come while the menu is open.
                               // Were they not dropped, 517 would open the menu again from inside
                               // itself without end.
                               self->decode(517);
                               self->decode(515);
                               EXPECT_EQ(self->lastMessage(), 515);
                           }});
    self = &callback;

    callback.decode(517);

    EXPECT_TRUE(busyInside);
    EXPECT_EQ(counts.popUps, 1);
    EXPECT_EQ(counts.shown, 0);
    EXPECT_FALSE(callback.busy());
    // The outer call began with 517 but does not write it back on return; the latest message
    // received stays.
    EXPECT_EQ(callback.lastMessage(), 515);

    // Once the menu has closed, the next right click opens it again.
    callback.decode(517);
    EXPECT_EQ(counts.popUps, 2);
}

TEST(TrayCallback, BusyWhileShowingTheWindowToo)
{
    TrayCallback* self = nullptr;
    int popUps = 0;
    // The guard is shared by both actions: a right click during the showing opens no menu.
    TrayCallback callback({[&] { self->decode(517); }, [&] { ++popUps; }});
    self = &callback;

    callback.decode(515);

    EXPECT_EQ(popUps, 0);
    EXPECT_FALSE(callback.busy());
}

TEST(TrayCallback, BusyFlagIsClearedWhenTheActionFails)
{
    int popUps = 0;
    TrayCallback callback({[] { throw std::runtime_error("show failed"); }, [&] { ++popUps; }});

    // The exception reaches the caller, and the flag is cleared on the way out. Left set, it would
    // make the callback drop each later click, and the 517 below would open nothing.
    EXPECT_THROW(callback.decode(515), std::runtime_error);

    EXPECT_FALSE(callback.busy());
    callback.decode(517);
    EXPECT_EQ(popUps, 1);
}

TEST(TrayCallback, WorksWithoutActions)
{
    // With no actions given, both acting messages are still recorded and the flag ends cleared.
    TrayCallback callback({});
    callback.decode(515);
    callback.decode(517);
    EXPECT_EQ(callback.lastMessage(), 517);
    EXPECT_FALSE(callback.busy());
}
