#include "ShutdownTweaks.h"

#include "lang/RunTimeTexts.h"
#include "platform/System.h"
#include "platform/registry/RegistryBatch.h"
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"

#include <optional>
#include <string>
#include <vector>

namespace tweaks {

namespace {

namespace reg = platform::registry;
using reg::Status;

constexpr double kProgressIncrement = 8.5;
constexpr std::string_view kRegistryDecimalSeparator = ".";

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

struct Tweak {
    const char* valueName;
    std::vector<Step> whenTicked;
    std::vector<Step> whenNotTicked;
    std::int32_t tickedAtLoadWhenEquals;
};

const std::array<Tweak, kTweakCount>& tweakRows()
{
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
    for (std::size_t i = 0; i < kTweakCount; ++i) {
        for (const Step& step : ticked[i] ? rows[i].whenTicked : rows[i].whenNotTicked) {
            const Status status =
                step.text ? Registre::WriteRegValue(step.place.root, step.place.path, rows[i].valueName,
                                                    std::string(step.text), reg::kRegSz)
                          : Registre::DeleteRegValue(step.place.root, step.place.path, rows[i].valueName);
            // A value to delete that is not there is no failure.
            auto& first = failed[step.place.root == reg::kHkeyLocalMachine ? 1 : 0];
            if (status != reg::kErrorSuccess && !(status == reg::kErrorFileNotFound && !step.text) && !first)
                first = status;
        }
    }
    std::vector<std::string> problems;
    for (int root = 0; root < 2; ++root)
        if (failed[root])
            problems.push_back(lang::text(lang::Text::BoostHiveNotWritten,
                                          {root ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER", reason(*failed[root])}));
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
        if (valueEqualsNumber(value, rows[i].tickedAtLoadWhenEquals))
            designTicked[i] = true;
    }
    return designTicked;
}

bool valueEqualsNumber(const Registre::RegValue& value, std::int32_t number)
{
    if (std::holds_alternative<std::monostate>(value))
        return number == 0;
    if (const auto* integer = std::get_if<std::int32_t>(&value))
        return *integer == number;
    const std::string& text = std::get<std::string>(value);
    const auto read = runtime::parseNumber(std::string_view(text).substr(0, text.find('\0')), kRegistryDecimalSeparator);
    return read && *read == number;
}

int applyProgressStep(int value)
{
    return static_cast<int>(runtime::roundHalfEven(value + kProgressIncrement));
}

bool applyProgressDone(int value)
{
    return value >= kApplyProgressEnd;
}

} // namespace tweaks
