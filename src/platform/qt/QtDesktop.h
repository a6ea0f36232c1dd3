#pragma once

#include "platform/Desktop.h"

#include <functional>
#include <memory>
#include <string>

class QByteArray;
class QLockFile;
class QObject;
class QSocketNotifier;
class QString;

namespace platform {

// The desktop services over Qt, the same on every system: QSettings for the settings
// store (handed only nothing or a regular file), a file under flock() in the user's runtime
// folder for the one-instance lock, the system's interface list for the host's address, the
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
    DesktopOutcome writeSetting(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value) override;
    InstanceLock acquireInstanceLock(const std::string& application) override;
    void releaseInstanceLock() override;
    // Through a local socket beside the lock, reachable by its user only: "show", a line
    // break and the token (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID on X11).
    bool askHolderToShow(const std::string& application) override;
    void onShowRequested(std::function<void(const std::string& activation)> show) override;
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

    // What a request may carry: an activation token of at most 256 printable ASCII
    // characters; anything else is dropped (the window is still brought forward).
    static std::string activationFromRequest(const QByteArray& request);

private:
    QString instancePath(const std::string& application, const char* suffix) const;
    void listenForShowRequests(const std::string& application);
    void readShowRequest(int peer, QObject* server);

    std::string m_lockFolder;
    std::unique_ptr<QLockFile> m_instanceLock; // where there is no flock()
    int m_instanceLockFd = -1;                 // the open lock file, under flock()
    std::unique_ptr<QSocketNotifier> m_showServer;
    std::function<void(const std::string&)> m_show;
};

} // namespace platform
