#pragma once

#include "platform/ShutdownSettings.h"
#include "platform/linux/HelperLauncher.h"
#include "platform/linux/ReclaimHelperClient.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Boost panel's settings on Linux (the table is kLinuxShutdownOptions):
// - the system service manager's DefaultTimeoutStopSec, in the program's drop-in under
//   /etc/systemd/system.conf.d, written and removed by the privileged helper;
// - this user's service manager's, in the same drop-in under $XDG_CONFIG_HOME/systemd/user.conf.d,
//   written without rights (the user's own user.conf is never written);
// - GNOME's check-alive-timeout, through gsettings, where GNOME runs and has the key.
// Each is read back as the manager reads it: its main file, then the drop-ins of (for the
// user's manager) $XDG_CONFIG_HOME/systemd, then /etc, /run, /usr/local/lib, /usr/lib and
// /lib, a name in an earlier folder hiding the same name in a later one, all sorted by
// name, the last value winning.
class LinuxShutdownSettings {
public:
    struct Places {
        std::string root;          // where /etc, /run, /usr/lib are: "" for this machine
        std::string userConfig;    // $XDG_CONFIG_HOME, else ~/.config; empty when neither is known
        std::string desktop;       // $XDG_CURRENT_DESKTOP
        std::string gsettings = "/usr/bin/gsettings";
    };
    // This machine's, from the environment.
    static Places environmentPlaces();

    LinuxShutdownSettings(Places places, HelperLauncher& launcher, ReclaimHelperClient::Setup helper);

    // Whether the setting is in force with the program's value.
    bool inForce(ShutdownSetting setting);
    // Each change, in its order: what is already as asked is left alone (and no rights are
    // asked for it).
    std::vector<ShutdownResult> change(std::span<const ShutdownChange> changes);

    // The files the system or this user's manager reads, in the order it reads them.
    std::vector<std::string> systemManagerFiles() const;
    std::vector<std::string> userManagerFiles() const;
    // The program's drop-in for this user's manager; empty when no home is known.
    std::string userDropIn() const;

    // The text of a manager's file: the value of the last DefaultTimeoutStopSec of its
    // [Manager] sections; nullopt when none sets it.
    static std::optional<std::string> stopWaitOf(std::string_view text);
    // The wait in force after the files, in milliseconds (systemd's 90 s when none sets it,
    // or the last one set it empty; nullopt when the winning value does not read), and the
    // file that set it (empty for the default).
    struct StopWait {
        std::optional<std::int64_t> ms;
        std::string file;
    };
    static StopWait effectiveStopWait(const std::vector<std::string>& files);

private:
    ShutdownResult changeServiceWait(bool on);
    ShutdownResult changeUserWait(bool on);
    ShutdownResult changeHungWindowCheck(bool on);
    bool gnomeHasHungWindowCheck();
    std::optional<std::uint32_t> hungWindowCheckMs();
    std::string userSystemdFolder() const;

    Places m_places;
    HelperLauncher& m_launcher;
    ReclaimHelperClient::Setup m_helper;
};

} // namespace platform
