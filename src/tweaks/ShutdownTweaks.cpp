/*
 * Applies and reads back a fixed set of shutdown and menu-delay options by two separate routes
 * that share the same box order. One route writes registry values from a table of steps and
 * returns only the problems met. The other goes through the system object: shutdownChanges builds
 * the requests, changeShutdownSettings carries them out, and shutdownOutcomeLines turns the
 * results into one line per box. Results are paired with boxes by position alone, so their order
 * must survive from request to message. Each route has its own function for the ticks at load, and
 * these only add ticks to the given design state.
 */
#include "ShutdownTweaks.h"

#include "lang/RunTimeTexts.h"
#include "platform/System.h"
#include "platform/registry/RegistryBatch.h"
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"

#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tweaks {

namespace {

namespace reg = platform::registry;
using reg::Status;

// Added and then rounded in applyProgressStep, so the real step is a whole number.
constexpr double kProgressIncrement = 8.5;
constexpr std::string_view kRegistryDecimalSeparator = ".";

// The path is borrowed, not copied; the string literals used here live as long as the program.
struct Place {
    Registre::Handle root;
    const char* path;
};

// D: the user's desktop settings; C: the machine's control settings.
constexpr Place kDesktop{reg::kHkeyCurrentUser, "Control Panel\\Desktop"};
constexpr Place kControl{reg::kHkeyLocalMachine, "SYSTEM\\CurrentControlSet\\Control"};

// One registry step: write text in place, or delete the value there when text is null.
struct Step {
    Place place;
    const char* text;
};

// Steps run in the order listed. The last field is the number which, found among the user's
// settings at load, ticks the box; it matches what the ticked steps write.
struct Tweak {
    const char* valueName;
    std::vector<Step> whenTicked;
    std::vector<Step> whenNotTicked;
    std::int32_t tickedAtLoadWhenEquals;
};

// The row's position is the box's index, and kBoxNames follows the same order, so a row moved here
// must move there too.
const std::array<Tweak, kTweakCount>& tweakRows()
{
    // Unticking removes the values of the first three rows, while the last two rows write a value
    // in both states.
    static const std::array<Tweak, kTweakCount> rows = {{
        {"HungAppTimeOut", {{kDesktop, "1000"}, {kControl, "1000"}},
         {{kDesktop, nullptr}, {kControl, nullptr}}, 1000},
        {"WaitToKillServiceTimeout", {{kControl, "1000"}, {kDesktop, "1000"}},
         {{kControl, nullptr}, {kDesktop, nullptr}}, 1000},
        {"WaitToKillAppTimeout", {{kDesktop, "1000"}, {kControl, "1000"}},
         {{kDesktop, nullptr}, {kControl, nullptr}}, 1000},
        {"AutoEndTasks", {{kDesktop, "1"}}, {{kDesktop, "0"}}, 1},
        {"MenuShowDelay", {{kDesktop, "0"}}, {{kDesktop, "500"}}, 0},
    }};
    return rows;
}

// Why a hive refused a change, for the user.
std::string reason(Status status)
{
    switch (status) {
    case reg::kErrorAccessDenied:
        return lang::text(lang::Text::BoostReasonDenied);
    case reg::kErrorRegistryCorrupt:
        return lang::text(lang::Text::BoostReasonDamaged);
    case reg::kErrorRegistryIoFailed:
        return lang::text(lang::Text::BoostReasonIo);
    default:
        return lang::text(lang::Text::BoostReasonOther, {std::to_string(status)});
    }
}

} // namespace

std::vector<std::string> applyTweaks(const TweakTicks& ticked)
{
    // One write of each hive for the whole Apply, where the registry keeps files.
    reg::RegistryBatch batch(platform::System::instance().registry());
    const auto& rows = tweakRows();
    // The first failure of each root: the user's, the machine's.
    std::optional<Status> failed[2];
    // Unticked boxes have steps as well, so every Apply touches all the rows. A failed step does
    // not stop the ones after it.
    for (std::size_t i = 0; i < kTweakCount; ++i) {
        for (const Step& step : ticked[i] ? rows[i].whenTicked : rows[i].whenNotTicked) {
            const Status status =
                step.text ? Registre::WriteRegValue(step.place.root, step.place.path, rows[i].valueName,
                                                    std::string(step.text), reg::kRegSz)
                          : Registre::DeleteRegValue(step.place.root, step.place.path, rows[i].valueName);
            // A value to delete that is not there is no failure.
            auto& first = failed[step.place.root == reg::kHkeyLocalMachine ? 1 : 0];
            // Only the first failure of a root is kept. "Not found" is forgiven for a delete
            // alone: the same status from a write, whose step has a text, is still a failure.
            if (status != reg::kErrorSuccess && !(status == reg::kErrorFileNotFound && !step.text) && !first)
                first = status;
        }
    }
    std::vector<std::string> problems;
    // At most one line for each root, the user's before the machine's, however many steps failed
    // there.
    for (int root = 0; root < 2; ++root)
        if (failed[root])
            problems.push_back(lang::text(lang::Text::BoostHiveNotWritten,
                                          {root ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER", reason(*failed[root])}));
    // Ended explicitly after the last step so that its status can still join the problems; it may
    // fail even when each step reported success.
    if (const Status ended = batch.end(); ended != reg::kErrorSuccess)
        problems.push_back(lang::text(lang::Text::BoostBatchNotWritten, {reason(ended)}));
    return problems;
}

TweakTicks ReadTweakState(TweakTicks designTicked)
{
    const auto& rows = tweakRows();
    for (std::size_t i = 0; i < kTweakCount; ++i) {
        // Always the user's value, wherever the Apply writes.
        const auto value = Registre::ReadRegValue(kDesktop.root, kDesktop.path, rows[i].valueName);
        // A match can only add a tick: a box ticked by design stays ticked when the stored value
        // differs.
        if (valueEqualsNumber(value, rows[i].tickedAtLoadWhenEquals))
            designTicked[i] = true;
    }
    return designTicked;
}

bool valueEqualsNumber(const Registre::RegValue& value, std::int32_t number)
{
    // A value that could not be read counts as 0, so the MenuShowDelay row, which compares with 0,
    // is ticked when the user has no such value.
    if (std::holds_alternative<std::monostate>(value))
        return number == 0;
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer == number;
    const std::string& text = std::get<std::string>(value);
    // FetchRegValue keeps the terminating NUL in the text, so the text is cut at the first one
    // before parsing; without one, it is parsed whole. The number is compared unrounded: "1000.4"
    // does not equal 1000.
    const auto read = runtime::parseNumber(std::string_view(text).substr(0, text.find('\0')), kRegistryDecimalSeparator);
    return read && *read == number;
}

TweakTicks readSettingsInForce(platform::System& system, TweakTicks designTicked)
{
    const platform::ShutdownOptions& options = system.shutdownOptions();
    // A box without a setting on this system is not queried and keeps its design tick.
    for (std::size_t i = 0; i < kTweakCount; ++i)
        if (options.boxes[i] && system.shutdownSettingInForce(*options.boxes[i]))
            designTicked[i] = true;
    return designTicked;
}

std::vector<platform::ShutdownChange> shutdownChanges(const platform::ShutdownOptions& options,
                                                      const TweakTicks& ticked)
{
    std::vector<platform::ShutdownChange> changes;
    // Boxes without a setting are left out, so the list can be shorter than the row of boxes.
    // shutdownOutcomeLines skips the same boxes to stay in step.
    for (std::size_t i = 0; i < kTweakCount; ++i)
        if (options.boxes[i])
            changes.push_back({*options.boxes[i], ticked[i]});
    return changes;
}

std::vector<platform::ShutdownResult> changeShutdownSettings(platform::System& system,
                                                             const std::vector<platform::ShutdownChange>& changes)
{
    try {
        return system.changeShutdownSettings(changes);
    } catch (const std::exception& e) {
        // An exception becomes one failed result for each change, so the message still has a
        // result for each box that asked for one.
        return failedChanges(changes, e.what());
    }
}

std::vector<platform::ShutdownResult> failedChanges(const std::vector<platform::ShutdownChange>& changes,
                                                    const std::string& why)
{
    std::vector<platform::ShutdownResult> failed;
    // No error number is given, which makes outcomeLine show the text of why instead.
    for (const platform::ShutdownChange& change : changes)
        failed.push_back({change.setting, platform::ShutdownResult::Outcome::Failed, {}, 0, {}, why});
    return failed;
}

namespace {

using platform::ShutdownResult;
using platform::ShutdownSetting;

constexpr lang::Text kBoxNames[kTweakCount] = {lang::Text::BoostHungWindows, lang::Text::BoostServices,
                                               lang::Text::BoostUserServices, lang::Text::BoostEndTasks,
                                               lang::Text::BoostMenuDelay};

std::string outcomeLine(const std::string& box, const ShutdownResult& result)
{
    using Outcome = ShutdownResult::Outcome;
    using lang::Text;
    // The hung-window check is told without a moment when it takes effect, unlike the waits.
    const bool wait = result.setting != ShutdownSetting::HungWindowCheck;
    const std::string inForce = result.inForce ? std::to_string(*result.inForce) : std::string();
    const std::string when = lang::text(result.setting == ShutdownSetting::ServiceStopWait ? Text::BoostAtNextStart
                                                                                         : Text::BoostAtNextLogin);
    switch (result.outcome) {
    case Outcome::Set:
    case Outcome::Removed:
    case Outcome::Unchanged:
        // The change went through, but the value now in force is unknown, so the line must not
        // quote one.
        if (!result.inForce)
            return lang::text(Text::BoostUnknownWait, {box});
        if (!wait)
            return lang::text(Text::BoostHungAfter, {box, inForce});
        return result.outcome == Outcome::Unchanged ? lang::text(Text::BoostUnchangedWait, {box, inForce})
                                                    : lang::text(Text::BoostWait, {box, inForce, when});
    case Outcome::Overridden:
        return result.inForce ? lang::text(Text::BoostOverridden, {box, result.file, inForce})
                              : lang::text(Text::BoostUnknownWait, {box});
    case Outcome::Unavailable:
        return lang::text(Text::BoostNoSetting, {box});
    case Outcome::NoLauncher:
        return lang::text(Text::BoostNoPkexec, {box});
    case Outcome::Cancelled:
        return lang::text(Text::BoostCancelled, {box});
    case Outcome::Refused:
        return lang::text(Text::BoostRefused, {box});
    case Outcome::Failed:
        break;
    }
    // An error number comes first, then the first line of the detail, then a general text. When
    // the detail has no line break, find returns npos and substr keeps it whole.
    const std::string why = result.error != 0 ? std::strerror(result.error)
        : !result.detail.empty()             ? result.detail.substr(0, result.detail.find('\n'))
                                             : lang::text(Text::ReclaimHelperFailed);
    return lang::text(Text::BoostFailed, {box, result.file, why});
}

} // namespace

std::vector<std::string> shutdownOutcomeLines(const platform::ShutdownOptions& options,
                                              const std::vector<platform::ShutdownResult>& results)
{
    std::vector<std::string> lines;
    std::size_t next = 0;
    for (std::size_t i = 0; i < kTweakCount; ++i) {
        const std::string box = lang::text(kBoxNames[i]);
        // The result index advances only on boxes that have a setting. If only boxes 0 and 2 have
        // one, results 0 and 1 go to them and the others get the "no setting" line, as does a box
        // left over when the results run out.
        if (options.boxes[i] && next < results.size())
            lines.push_back(outcomeLine(box, results[next++]));
        else
            lines.push_back(lang::text(lang::Text::BoostNoSetting, {box}));
    }
    return lines;
}

int applyProgressStep(int value)
{
    // Half to even makes each step from an even value exactly 8: 0 gives 8.5 and so 8, then 16.5
    // gives 16. From 1 the sum is 9.5, which gives 10.
    return static_cast<int>(runtime::roundHalfEven(value + kProgressIncrement));
}

bool applyProgressDone(int value)
{
    // Not a test for equality, since the steps may jump over the end value.
    return value >= kApplyProgressEnd;
}

} // namespace tweaks
