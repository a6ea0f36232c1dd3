#pragma once

#include "platform/Desktop.h"

#include <memory>
#include <string>

class QLockFile;
class QString;

namespace platform {

// The desktop services over Qt, the same on every system: QSettings for the settings
// store (handed only nothing or a regular file), a QLockFile in the user's runtime folder
// for the one-instance lock, the network interfaces for the host's address, the
// application palette for the system colours, QDesktopServices for the shell, QClipboard
// for the clipboard; the autostart entry and the recent-documents list are the
// freedesktop.org files (xdg/DesktopFiles).
class QtDesktop final : public Desktop {
public:
    // The lock goes to lockFolder; empty: the user's own runtime folder, else a private
    // folder of the user's own in the temporary folder (see acquireInstanceLock).
    explicit QtDesktop(std::string lockFolder = {});
    ~QtDesktop() override;

    std::string readSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) override;
    void writeSetting(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) override;
    InstanceLock acquireInstanceLock(const std::string& application) override;
    void releaseInstanceLock() override;
    std::string localHostName() override;
    std::string localHostAddress() override;
    std::uint32_t sysColor(int index) override;
    bool shellOpen(const std::string& target) override;
    // xdg-mime's default program for the file's type (from its name alone) or the address's
    // scheme handler (x-scheme-handler/<scheme>); asked for at most 2 s.
    bool canOpen(const std::string& target) override;
    DesktopOutcome setLaunchAtLogin(bool launch, const std::string& application, const std::string& program) override;
    bool hasClipboard() override;
    bool clearClipboard() override;
    DesktopOutcome checkRecentDocuments() override;
    DesktopOutcome clearRecentDocuments() override;

    // Where the settings of an application are kept on systems whose settings are a file:
    // "<application>/<application>.conf" in the user's configuration folder.
    static QString settingsFile(const std::string& application);

private:
    std::string m_lockFolder;
    std::unique_ptr<QLockFile> m_instanceLock;
};

} // namespace platform
