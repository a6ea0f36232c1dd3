/*
 * Turns the system's version record into display texts, then joins those with the host's name and
 * address into translated, prefixed lines. GetSystemInfo reads the record and passes it to
 * systemInfoFrom, which formats it without querying the system itself; systemLines takes the
 * finished strings. Nothing is kept between calls.
 */
#include "SystemInfo.h"

#include "lang/RunTimeTexts.h"
#include "text/CaseFold.h"

void systemInfoFrom(const std::optional<platform::VersionRecord>& record, std::string& platformName,
                    std::string& versionText, std::string& servicePackText)
{
    // The three strings keep what the caller passed in, so they end up empty only if they came in
    // empty.
    if (!record)
        return;

    switch (record->platformId) {
    case platform::kPlatformWin32s: platformName = "Windows 3.1 [WIN32s]"; break;
    case platform::kPlatformWin32Windows: platformName = "Windows 95/98 [WIN32]"; break;
    case platform::kPlatformWin32NT: platformName = "Windows 2000/XP [NT]"; break;
    case platform::kPlatformLinux: platformName = "Linux"; break;
    default: platformName.clear(); break;
    }

    std::string minor = std::to_string(record->minorVersion);
    if (minor.size() == 1)
        minor = "0" + minor;
    // Outside the NT family the high 16 bits of the build number repeat the version.
    const std::uint32_t build =
        record->platformId == platform::kPlatformWin32NT ? record->buildNumber : record->buildNumber & 0xFFFF;
    // A one-digit minor version is padded: 5, 1, 2600 gives "5.01.2600". Outside NT, build
    // 0x040A08AE is cut to 0x08AE, so 4, 10 gives "4.10.2222".
    versionText = std::to_string(record->majorVersion) + "." + minor + "." + std::to_string(build);

    std::string sp = record->csdVersion.substr(0, record->csdVersion.find('\0'));
    sp.erase(0, sp.find_first_not_of(' '));
    // For an all-blank text the previous line has emptied sp; npos + 1 then wraps to 0, a valid
    // position.
    sp.erase(sp.find_last_not_of(' ') + 1);
    servicePackText = sp.empty() ? lang::text(lang::Text::SystemUpdateUnknown) : sp;
}

void GetSystemInfo(platform::System& system, std::string& platformName, std::string& versionText,
                   std::string& servicePackText)
{
    systemInfoFrom(system.versionRecord(), platformName, versionText, servicePackText);
}

SystemLines systemLines(const std::string& platformName, const std::string& versionText,
                        const std::string& servicePackText, const std::string& hostName,
                        const std::string& hostAddress)
{
    using lang::Text;
    return {lang::text(Text::SystemPlatform, {platformName}), lang::text(Text::SystemVersion, {versionText}),
            lang::text(Text::SystemHostName, {text::upperCase(hostName)}), lang::text(Text::SystemAddress, {hostAddress}),
            lang::text(Text::SystemUpdate, {servicePackText})};
}
