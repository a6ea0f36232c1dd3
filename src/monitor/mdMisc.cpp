#include "mdMisc.h"

#include "DrawingSurface.h"

#include "platform/System.h"

#include <algorithm>

namespace mdMisc {

History CpuHistory{};
History MemHistory{};

namespace {

// Usage box: 6 units wide, 110 high; the bar stands on a bottom margin of 5 units and is
// one unit in from each side.
constexpr double kUsageWidth = 6;
constexpr double kUsageHeight = 110;
constexpr std::int32_t kBarBottom = 105;
constexpr double kBarLeft = 1;
constexpr double kBarRight = 5;

// Graph box: one unit per sample across, percent upwards.
constexpr double kGraphWidth = 100;
constexpr double kGraphHeight = 100;
constexpr std::int32_t kGraphTop = 100;

History* selected(std::int32_t which)
{
    switch (which) {
    case kCpuHistory: return &CpuHistory;
    case kMemHistory: return &MemHistory;
    default: return nullptr;
    }
}

void shift(History& history)
{
    std::copy(history.begin() + 1, history.end(), history.begin());
}

} // namespace

void DrawUsage(std::int32_t value, DrawingSurface& usageBox, DrawingSurface& graphBox,
               std::int32_t which, std::uint32_t color)
{
    usageBox.Scale(kUsageWidth, kUsageHeight);
    usageBox.Cls();
    // In 64 bits: a load far outside 0..100 cannot overflow the difference, it is only cut
    // off at the edge of the box.
    usageBox.Box(kBarLeft, double(std::int64_t(kBarBottom) - value), kBarRight, kBarBottom, color);

    graphBox.Scale(kGraphWidth, kGraphHeight);
    History* const history = selected(which);
    if (!history)
        return;
    if (history == &CpuHistory)
        ShiftCpuHistory();
    else
        ShiftMemHistory();
    (*history)[kHistoryLength - 1] = value;

    graphBox.Cls();
    for (int i = 0; i < kHistoryLength - 1; ++i)
        graphBox.Line(i, double(std::int64_t(kGraphTop) - (*history)[i]), i + 1,
                      double(std::int64_t(kGraphTop) - (*history)[i + 1]), color);
}

void ShiftCpuHistory()
{
    shift(CpuHistory);
}

void ShiftMemHistory()
{
    shift(MemHistory);
}

void ClearCpuHistory()
{
    CpuHistory.fill(0);
}

void ClearMemHistory()
{
    MemHistory.fill(0);
}

bool IsWindowsNT(platform::System& system)
{
    const auto version = system.versionRecord();
    if (!version)
        return false;
    return version->platformId == platform::kPlatformWin32NT || version->platformId == platform::kPlatformLinux;
}

} // namespace mdMisc
