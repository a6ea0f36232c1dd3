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
// - this user's service manager's, in the user's own $XDG_CONFIG_HOME/systemd/user.conf
//   (systemd 252 reads no drop-in folder of the user's), only the program's key edited;
// - GNOME's check-alive-timeout, through gsettings, where GNOME runs and has the key.
// Each is read back as the manager reads it: its main file, then the drop-ins of /etc,
// /run, /usr/local/lib, /usr/lib and /lib, a name in an earlier folder hiding the same
// name in a later one, all sorted by name, the last value winning.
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
    std::string userFile() const;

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
    // A user file with the program's wait: the last DefaultTimeoutStopSec of [Manager] given
    // 10s, or the line added at the end of the last [Manager] section, or a [Manager]
    // section added at the end; every other byte kept.
    static std::string withStopWait(std::string_view text);
    // The lines of [Manager] that set the program's 10 s taken out, every other byte kept.
    static std::string withoutStopWait(std::string_view text);
    // What the program writes into a user file it makes: its mark, the bytes of the
    // system-wide user.conf when that sets anything (the user's own file hides it), then
    // the wait.
    static std::string newUserFile(std::string_view systemUserConf);

private:
    ShutdownResult changeServiceWait(bool on);
    ShutdownResult changeUserWait(bool on);
    ShutdownResult changeHungWindowCheck(bool on);
    bool gnomeHasHungWindowCheck();
    std::optional<std::uint32_t> hungWindowCheckMs();
    std::string systemUserConf() const;

    Places m_places;
    HelperLauncher& m_launcher;
    ReclaimHelperClient::Setup m_helper;
};

} // namespace platform
