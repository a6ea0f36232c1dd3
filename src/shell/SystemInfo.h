#pragma once

#include "platform/System.h"

#include <optional>
#include <string>

// The three operating-system texts of the "Information :" panel: the family name, the
// version ("5.01.2600") and the service pack (or, on Linux, the distribution's name; when
// there is none, "non disponibles" in the language in force).
// Left empty when the version record cannot be read.
void GetSystemInfo(platform::System& system, std::string& platformName, std::string& versionText,
                   std::string& servicePackText);

// The same texts from a given record; nullopt stands for a failed version call.
void systemInfoFrom(const std::optional<platform::VersionRecord>& record, std::string& platformName,
                    std::string& versionText, std::string& servicePackText);

// The five lines of the "Information :" panel, each after its prefix in the language in
// force: the three texts above and the host's name, in upper case, and address.
struct SystemLines {
    std::string system;      // Label7
    std::string version;     // Label1
    std::string machineName; // Label11
    std::string address;     // Label12
    std::string updateInfo;  // Label2
};
SystemLines systemLines(const std::string& platformName, const std::string& versionText,
                        const std::string& servicePackText, const std::string& hostName,
                        const std::string& hostAddress);
