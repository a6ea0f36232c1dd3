#pragma once

#include "platform/Desktop.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The desktop services on Windows, through the system's own calls: the settings in the
// per-user registry, a named mutex of the logon session for the one-instance lock, the
// network adapters for the host's address, GetSysColor, ShellExecuteW and the shell's
// associations, the per-user Run key, the clipboard and the shell's recent-documents list.
// Texts are UTF-8 here and UTF-16 in every call.
class Win32Desktop final : public Desktop {
public:
    // The keys under HKEY_CURRENT_USER: the settings, one key per application and a subkey
    // per section holding one text value per key, where the classic Windows programs keep
    // their application/section/key settings; and the programs started at login.
    static constexpr const char* kSettingsKey = "Software\\VB and VBA Program Settings";
    static constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

    // Tests hand scratch keys of their own, so that no real setting or Run value is touched.
    explicit Win32Desktop(std::string settingsKey = kSettingsKey, std::string runKey = kRunKey);
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    // A value that is not a text (REG_SZ) reads as missing.
    std::string readSetting(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& defaultValue) override;
    DesktopOutcome writeSetting(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value) override;
    // A mutex named instanceLockName(application), held while this desktop lives. One of
    // that name that this user may not open belongs to a copy run with other rights.
    InstanceLock acquireInstanceLock(const std::string& application) override;
    void releaseInstanceLock() override;
    // The main windows of the program (window class kMainWindowClass) of the other processes
    // are sent showRequestMessage(application) in turn, each process first allowed to come
    // to the front, until one answers kShowAnswer: the copy that holds the lock.
    bool askHolderToShow(const std::string& application) override;
    void onShowRequested(std::function<void(const std::string& activation)> show) override;
    // The DNS host name (as gethostname gives it), else the NetBIOS name.
    std::string localHostName() override;
    std::string localHostAddress() override;
    std::uint32_t sysColor(int index) override;
    bool shellOpen(const std::string& target) override;
    // The command (or the COM handler) of the "open" verb of the file's extension, or of the
    // address's scheme, in the shell's associations.
    bool canOpen(const std::string& target) override;
    // The value named `application` in the Run key, the program's path in quotes; refused
    // for a path that is not absolute or holds a quote, which no Windows path does.
    DesktopOutcome setLaunchAtLogin(bool launch, const std::string& application, const std::string& program) override;
    bool hasClipboard() override;
    bool clearClipboard() override;
    // The list is the shell's: its names, and the shortcuts of the user's Recent folder. The
    // shell empties it (SHAddToRecentDocs with no item), then the shortcuts it left are
    // removed; a folder that cannot be read, or a shortcut that stays, leaves it NotWritable.
    DesktopOutcome checkRecentDocuments() override;
    DesktopOutcome clearRecentDocuments() override;

    // "Local\<application>.instance": an object of the user's logon session.
    static std::string instanceLockName(const std::string& application);

    // The window class of the program's main window, by which a second start finds it.
    static constexpr const wchar_t* kMainWindowClass = L"PelmarFreeMain";
    // The registered message "Pelmar.Show.<application>"; 0 where none could be registered.
    static unsigned showRequestMessage(const std::string& application);
    // What the holder's main window answers a request it heard.
    static constexpr std::intptr_t kShowAnswer = 0x53484F57; // 'SHOW'
    // The main window hands its messages here: for the show request of the lock this desktop
    // holds, the `show` of onShowRequested runs (with no activation token: Windows has none)
    // and the answer is kShowAnswer, or 0 while nothing hears them; nullopt for any other message.
    std::optional<std::intptr_t> answerShowRequest(unsigned message);

private:
    std::string m_settingsKey;
    std::string m_runKey;
    void* m_instanceMutex = nullptr; // the HANDLE of the lock, while held
    unsigned m_showMessage = 0;      // the show request of the lock held
    std::function<void(const std::string& activation)> m_show;
};

} // namespace platform
