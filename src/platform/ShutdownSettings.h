#pragma once

// What the Boost panel's five boxes act on, per system: on Windows their registry rows
// (tweaks/ShutdownTweaks), on Linux the setting of the same purpose where the system has
// one. Standard C++ only: the privileged helper, the systems and the fake stand on it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class ShutdownSetting {
    // The system service manager's wait for a service to stop (DefaultTimeoutStopSec), in
    // a drop-in file of the program's own; written by the privileged helper.
    ServiceStopWait,
    // The same wait of this user's service manager, in the same drop-in under the user's
    // $XDG_CONFIG_HOME/systemd/user.conf.d; no rights.
    UserServiceStopWait,
    // GNOME's window manager: how long a window may not answer before it is said to hang
    // (org.gnome.mutter check-alive-timeout), through gsettings.
    HungWindowCheck,
};

// One entry a box, in the panel's order (PelmarCB6 .. PelmarCB10). `registry`: the boxes
// write their registry rows, and `boxes` is not looked at.
struct ShutdownOptions {
    bool registry = false;
    std::array<std::optional<ShutdownSetting>, 5> boxes{};
};
inline constexpr ShutdownOptions kRegistryShutdownOptions{true, {}};
// Linux: no documented setting ends hung tasks at shutdown (PelmarCB9) or sets a menu
// delay (PelmarCB10) on the desktops we run on.
inline constexpr ShutdownOptions kLinuxShutdownOptions{
    false,
    {ShutdownSetting::HungWindowCheck, ShutdownSetting::ServiceStopWait, ShutdownSetting::UserServiceStopWait,
     std::nullopt, std::nullopt}};

// The program's values. A service killed one second after it was asked to stop can lose
// what it was still writing: the services' wait is 10 s, not the registry's 1 s.
inline constexpr std::int64_t kStopWaitSeconds = 10;
inline constexpr std::int64_t kDefaultStopWaitSeconds = 90; // systemd's own
inline constexpr std::uint32_t kHungWindowMilliseconds = 1000;

// The drop-in of the system service manager, relative to the root of the machine, and its
// exact bytes; this user's manager gets a drop-in of the same name and bytes.
inline constexpr std::string_view kServiceStopWaitFolder = "/etc/systemd/system.conf.d";
inline constexpr std::string_view kServiceStopWaitFile = "/etc/systemd/system.conf.d/50-pelmar-free.conf";
inline constexpr std::string_view kServiceStopWaitText =
    "# Written by Pelmar Free (Boost panel); unticking its box removes this file.\n"
    "[Manager]\n"
    "DefaultTimeoutStopSec=10s\n";

// The privileged helper's two actions on that drop-in: each alone on its command line.
enum class ShutdownAction { WriteServiceStopWait, RemoveServiceStopWait };
std::string_view shutdownActionName(ShutdownAction action);
std::optional<ShutdownAction> shutdownActionNamed(std::string_view name);

struct ShutdownChange {
    ShutdownSetting setting;
    bool on = false; // the box ticked: the program's value in force; else the program's gone
};

struct ShutdownResult {
    enum class Outcome {
        Set,         // the program's value written
        Removed,     // the program's value taken away
        Unchanged,   // already as asked: nothing done, no rights asked
        Unavailable, // nothing of the kind on this system
        NoLauncher,  // rights could not be asked (no pkexec)
        Cancelled,   // the request for rights was dismissed
        Refused,     // rights refused
        Failed,      // `error` on `file`, or `detail` says why
        Overridden,  // written, but `file`, read after it, sets another wait
    };
    ShutdownSetting setting = ShutdownSetting::ServiceStopWait;
    Outcome outcome = Outcome::Failed;
    // For the stop waits: the wait in force once the files are read again, in seconds;
    // for the hung-window check, in milliseconds. nullopt when it cannot be read.
    std::optional<std::int64_t> inForce = {};
    int error = 0;      // the errno of a failure, 0 when it has none
    std::string file = {};   // the file a failure or an override concerns
    std::string detail = {}; // for the log: what went wrong, in the system's words
};

// A systemd time span ("10s", "1min 30s", "90", "2.5s", "500ms") in milliseconds; nullopt
// for anything else, "infinity" included.
std::optional<std::int64_t> parseTimeSpanMs(std::string_view text);

} // namespace platform
