#include "runtime/DesktopColors.h"

#include "platform/fake/FakeDesktop.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWindowText = 8;

// A control keeps the table it was handed when it was made; the desktop may change after.
TEST(DesktopColors, EachLookUpAsksTheDesktopInstalledAtThatMoment)
{
    const runtime::SystemColors colors = runtime::desktopColors();
    platform::FakeDesktop first;
    first.colors[kWindowText] = 0x00112233;
    platform::FakeDesktop second;
    second.colors[kWindowText] = 0x00445566;
    {
        const platform::ScopedDesktop installed(first);
        EXPECT_EQ(runtime::Color::system(kWindowText).resolved(colors), runtime::Color(0x00112233));
    }
    const platform::ScopedDesktop installed(second);
    EXPECT_EQ(runtime::Color::system(kWindowText).resolved(colors), runtime::Color(0x00445566));
    EXPECT_EQ(colors(platform::kSysColorCount), 0u);
}

} // namespace
