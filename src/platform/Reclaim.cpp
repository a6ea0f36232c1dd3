/*
 * Converts reclaim actions, memory figures and results to text and back, and decides whether
 * swapped-out pages fit in memory again. The functions keep no state of their own. A result
 * travels as one blank-separated line: formatResultLine writes it and parseResultLine reads it,
 * both relying on the same name table and figure order, so the two sides have to change together.
 * Memory figures are held in KiB while reserves and group room are in bytes; the swap decisions
 * convert before comparing, with arithmetic that stops at the maximum instead of overflowing.
 */
#include "Reclaim.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

namespace platform {

namespace {

// Searched in both directions, so names and actions must each stay unique. An action without an
// entry gets an empty name, and parseResultLine refuses the line built from it.
constexpr std::pair<ReclaimAction, std::string_view> kNames[] = {
    {ReclaimAction::DropFileCache, "drop-file-cache"},
    {ReclaimAction::CycleSwap, "cycle-swap"},
    {ReclaimAction::DropKernelObjects, "drop-kernel-objects"},
    {ReclaimAction::DropAllCaches, "drop-all-caches"},
    {ReclaimAction::CompactMemory, "compact-memory"},
    {ReclaimAction::EmptyWorkingSets, "empty-working-sets"},
    {ReclaimAction::ClearPageFileAtShutdown, "clear-page-file-at-shutdown"},
    {ReclaimAction::FlushSystemCache, "flush-system-cache"},
    {ReclaimAction::PurgeSystemCaches, "purge-system-caches"},
};

constexpr std::int64_t kBytesPerKiB = 1024;

// This order is the order of the numbers in a result line. Moving or adding a field changes the
// format for writer and reader alike.
std::int64_t MemoryFigures::*const kFigureFields[] = {
    &MemoryFigures::memFree, &MemoryFigures::memAvailable, &MemoryFigures::buffers, &MemoryFigures::cached,
    &MemoryFigures::sReclaimable, &MemoryFigures::swapTotal, &MemoryFigures::swapFree,
};

// The whole text must be one decimal number: empty text, a leading blank or plus sign, trailing
// characters ("12k") and values beyond 64 bits all give nullopt. A minus sign is accepted, so
// callers check the range.
std::optional<std::int64_t> parseNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The next blank-separated word of `text`, which loses it.
std::string_view nextWord(std::string_view& text)
{
    // Only the space separates words, not the tab. From "  12 kB" this returns "12" and leaves "
    // kB"; an empty result means that no word was left.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    text.remove_prefix(start);
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

std::string formatFigures(const MemoryFigures& figures)
{
    std::string out;
    for (auto field : kFigureFields) {
        if (!out.empty())
            out += ',';
        out += std::to_string(figures.*field);
    }
    return out;
}

std::optional<MemoryFigures> parseFigures(std::string_view text)
{
    MemoryFigures figures;
    for (std::size_t i = 0; i < std::size(kFigureFields); ++i) {
        // The last field takes all the remaining text, so an eighth number leaves a comma in it
        // and parseNumber refuses it.
        const std::size_t comma = i + 1 < std::size(kFigureFields) ? text.find(',') : text.size();
        if (comma == std::string_view::npos)
            return std::nullopt;
        const auto value = parseNumber(text.substr(0, comma));
        // -1 passes because a negative figure counts as unknown in the swap decisions; anything
        // lower is refused.
        if (!value || *value < -1)
            return std::nullopt;
        figures.*kFigureFields[i] = *value;
        // After the last field comma + 1 lies past the end, and remove_prefix must not go beyond
        // the size.
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    return figures;
}

bool isReasonWord(std::string_view word)
{
    if (word.empty())
        return false;
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || c == '-'))
            return false;
    return true;
}

} // namespace

std::int64_t bytesOfKiB(std::int64_t kib)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (kib <= 0)
        return 0;
    // Dividing the limit first avoids the signed overflow that multiplying and checking afterwards
    // would risk.
    return kib > kMax / kBytesPerKiB ? kMax : kib * kBytesPerKiB;
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    a = std::max<std::int64_t>(a, 0);
    b = std::max<std::int64_t>(b, 0);
    // With b at least 0, kMax - b cannot overflow, whereas a + b could.
    return a > kMax - b ? kMax : a + b;
}

std::string_view reclaimActionName(ReclaimAction action)
{
    for (const auto& [named, name] : kNames)
        if (named == action)
            return name;
    return {};
}

std::optional<ReclaimAction> reclaimActionNamed(std::string_view name)
{
    for (const auto& [action, named] : kNames)
        if (named == name)
            return action;
    return std::nullopt;
}

bool offers(const ReclaimOptions& options, ReclaimAction action)
{
    return std::any_of(options.begin(), options.end(), [action](const ReclaimOption& option) {
        return option.action == action;
    });
}

MemoryFigures parseMemoryFigures(std::string_view meminfo)
{
    constexpr std::pair<std::string_view, std::int64_t MemoryFigures::*> kLines[] = {
        {"MemFree", &MemoryFigures::memFree},           {"MemAvailable", &MemoryFigures::memAvailable},
        {"Buffers", &MemoryFigures::buffers},           {"Cached", &MemoryFigures::cached},
        {"SReclaimable", &MemoryFigures::sReclaimable}, {"SwapTotal", &MemoryFigures::swapTotal},
        {"SwapFree", &MemoryFigures::swapFree},
    };
    MemoryFigures figures;
    while (!meminfo.empty()) {
        const std::size_t end = std::min(meminfo.find('\n'), meminfo.size());
        std::string_view line = meminfo.substr(0, end);
        meminfo.remove_prefix(std::min(end + 1, meminfo.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        line.remove_prefix(colon + 1);
        const auto value = parseNumber(nextWord(line));
        const std::string_view unit = nextWord(line);
        // A line that fails here leaves its field as it was. The unit may be missing, and the
        // number is then stored unscaled like the others.
        if (!value || *value < 0 || (unit != "kB" && !unit.empty()))
            continue;
        for (const auto& [name, field] : kLines)
            if (name == key)
                figures.*field = *value;
    }
    return figures;
}

std::string formatResultLine(const ReclaimResult& result)
{
    std::string line(reclaimActionName(result.action));
    switch (result.outcome) {
    case ReclaimResult::Outcome::Done:
        return line + " done " + formatFigures(result.before) + ' ' + formatFigures(result.after);
    case ReclaimResult::Outcome::Failed:
        return line + " failed " + std::to_string(result.error);
    case ReclaimResult::Outcome::Skipped:
        return line + " skipped " + result.reason;
    }
    // An outcome outside the three cases leaves the name alone, which parseResultLine refuses.
    return line;
}

std::optional<ReclaimResult> parseResultLine(std::string_view line)
{
    ReclaimResult result;
    const auto action = reclaimActionNamed(nextWord(line));
    if (!action)
        return std::nullopt;
    result.action = *action;
    const std::string_view outcome = nextWord(line);
    if (outcome == "done") {
        // Separate statements fix the reading order, since each nextWord call consumes text from
        // the line.
        const auto before = parseFigures(nextWord(line));
        const auto after = parseFigures(nextWord(line));
        if (!before || !after)
            return std::nullopt;
        result.outcome = ReclaimResult::Outcome::Done;
        result.before = *before;
        result.after = *after;
    } else if (outcome == "failed") {
        const auto error = parseNumber(nextWord(line));
        // The upper bound also keeps the cast to int below lossless.
        if (!error || *error <= 0 || *error > 4095)
            return std::nullopt;
        result.outcome = ReclaimResult::Outcome::Failed;
        result.error = static_cast<int>(*error);
    } else if (outcome == "skipped") {
        const std::string_view reason = nextWord(line);
        if (!isReasonWord(reason))
            return std::nullopt;
        result.outcome = ReclaimResult::Outcome::Skipped;
        result.reason = std::string(reason);
    } else {
        return std::nullopt;
    }
    // Extra words make the whole line invalid.
    if (!nextWord(line).empty())
        return std::nullopt;
    return result;
}

SwapCycleDecision decideSwapCycle(const MemoryFigures& figures, std::int64_t reserveBytes)
{
    if (figures.swapTotal < 0 || figures.swapFree < 0 || figures.memAvailable < 0)
        return SwapCycleDecision::Unknown;
    const std::int64_t swapped = figures.swapTotal - figures.swapFree; // both at least 0: no overflow
    // Free swap above the total gives a negative difference, treated as nothing swapped.
    if (figures.swapTotal == 0 || swapped <= 0)
        return SwapCycleDecision::NoSwapInUse;
    return decideAreaCycle(swapped, figures, {}, reserveBytes);
}

SwapCycleDecision decideAreaCycle(std::int64_t areaUsedKiB, const MemoryFigures& figures,
                                  std::span<const GroupRoom> groups, std::int64_t reserveBytes)
{
    if (figures.memAvailable < 0 || areaUsedKiB < 0)
        return SwapCycleDecision::Unknown;
    if (areaUsedKiB == 0)
        return SwapCycleDecision::NoSwapInUse;
    const std::int64_t area = bytesOfKiB(areaUsedKiB);
    // Having exactly enough passes. With 2048 KiB used and a reserve of 1048576 bytes, 3145728
    // bytes are needed: 3072 KiB available is enough, 3071 is not.
    if (bytesOfKiB(figures.memAvailable) < saturatingAdd(area, reserveBytes))
        return SwapCycleDecision::NoRoom;
    for (const GroupRoom& group : groups) {
        // A negative swappedBytes is unknown, so the group is assumed to own the whole area. A
        // known amount is capped at the area, as no more than that can come back from it. A group
        // with nothing to take back is not held to the reserve.
        const std::int64_t back = group.swappedBytes < 0 ? area : std::min(group.swappedBytes, area);
        if (back > 0 && group.headroomBytes < saturatingAdd(back, reserveBytes))
            return SwapCycleDecision::NoRoom;
    }
    return SwapCycleDecision::Cycle;
}

// Each word returned satisfies isReasonWord, so it survives a trip through a skipped result line.
// Cycle is no reason to skip and shares the fallback word.
std::string_view swapCycleSkipReason(SwapCycleDecision decision)
{
    switch (decision) {
    case SwapCycleDecision::NoSwapInUse:
        return "no-swap";
    case SwapCycleDecision::NoRoom:
        return "no-room";
    case SwapCycleDecision::Unknown:
    case SwapCycleDecision::Cycle:
        break;
    }
    return "unknown";
}

} // namespace platform
