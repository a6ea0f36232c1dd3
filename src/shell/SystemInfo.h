#pragma once

#include "platform/platform.h"

#include <optional>
#include <string>

// The three operating-system texts of the "Information :" panel: the family name, the
// version ("5.01.2600") and the service pack (or, on Linux, the distribution's name).
// Left empty when the version record cannot be read.
void GetSystemInfo(std::string& platformName, std::string& versionText, std::string& servicePackText);

// The same texts from a given record; nullopt stands for a failed version call.
void systemInfoFrom(const std::optional<platform::VersionRecord>& record, std::string& platformName,
                    std::string& versionText, std::string& servicePackText);
