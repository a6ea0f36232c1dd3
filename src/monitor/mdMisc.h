#pragma once

#include <array>
#include <cstdint>

class DrawingSurface;

namespace platform {
class System;
}

// The two load histories of the monitor controls, their drawing, and the test that picks
// the processor sampler. The histories belong to the process: every monitor control
// feeds the same two, from the user-interface thread only.
namespace mdMisc {

inline constexpr int kHistoryLength = 100;
using History = std::array<std::int32_t, kHistoryLength>;

// Index 99 is the newest sample. Values are kept as given, even outside 0..100.
extern History CpuHistory;
extern History MemHistory;

// History selectors of DrawUsage; any other value selects none.
inline constexpr std::int32_t kCpuHistory = 0;
inline constexpr std::int32_t kMemHistory = 1;

// Draws `value` as a bar in the usage box; for a selected history, appends the value to
// it and redraws the history as a line graph in the graph box.
void DrawUsage(std::int32_t value, DrawingSurface& usageBox, DrawingSurface& graphBox,
               std::int32_t which, std::uint32_t color);

// One place towards index 0: the oldest sample is lost, index 99 keeps its value.
void ShiftCpuHistory();
void ShiftMemHistory();

// All 100 entries to 0; nothing is redrawn until the next DrawUsage.
void ClearCpuHistory();
void ClearMemHistory();

// True where the NT-family sampler is the one to use (the NT family and Linux).
bool IsWindowsNT(platform::System& system);

} // namespace mdMisc
