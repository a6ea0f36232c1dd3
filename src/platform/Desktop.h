#pragma once

// The desktop services the program asks for: the per-user settings store, the one-instance
// lock, the host's name and address, the system colours, the shell's "open", start at
// login, the clipboard and the recent-documents list. Each front-end has its own (Qt:
// qt/QtDesktop, Windows: win32/Win32Desktop); tests install a fake. Standard C++ types
// only, as in System.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// The system colour indexes (GetSysColor's COLOR_SCROLLBAR 0 .. COLOR_MENUBAR 30).
inline constexpr int kSysColorCount = 31;

// What became of a desktop service that writes a file.
struct DesktopOutcome {
    enum class Status {
        Done,        // done, or nothing was there to do
        NotWritable, // the file or its folder could not be written
        Unreadable,  // a file that is not what it should be, left as it is
        Unsupported, // this desktop has no such service
        Replaceable, // the program's file could be replaced by another user: not entered
    };
    Status status = Status::Done;
    std::string location; // the file concerned, for the user's message
    std::string detail;   // what failed, for a debug log

    bool ok() const { return status == Status::Done; }
};

// The answers of the previous-instance test.
enum class InstanceLock {
    Acquired,      // this desktop now holds the lock (or held it already)
    HeldElsewhere, // another holder has it, in this process or in a copy that runs
    Unavailable,   // it cannot be made (a read-only or full folder, something else at its name)
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // The per-user setting store, addressed by application, section and key. A value that
    // was written, even empty, is read back as written; defaultValue only for a missing key.
    // A write says whether the value was saved, and where the store is when it was not.
    virtual std::string readSetting(const std::string& application, const std::string& section,
                                    const std::string& key, const std::string& defaultValue) = 0;
    virtual DesktopOutcome writeSetting(const std::string& application, const std::string& section,
                                        const std::string& key, const std::string& value) = 0;

    // The previous-instance test, for the one-instance lock of the application. The lock
    // lasts as long as this desktop.
    virtual InstanceLock acquireInstanceLock(const std::string& application) = 0;
    // A second start asks the copy that holds the lock to bring its window forward, handing
    // it the desktop's activation token where the start was given one. False where the
    // holder could not be asked (this desktop has no way to).
    virtual bool askHolderToShow(const std::string& application)
    {
        static_cast<void>(application);
        return false;
    }
    // The holder's side, once it has the lock: `show` runs on the interface thread for each
    // request, with its activation token (empty when it came with none).
    virtual void onShowRequested(std::function<void(const std::string& activation)> show)
    {
        static_cast<void>(show);
    }

    virtual std::string localHostName() = 0;
    virtual std::string localHostAddress() = 0; // dotted decimal IPv4

    // System colour table (GetSysColor): 0x00BBGGRR for an index below kSysColorCount; 0
    // for any other index.
    virtual std::uint32_t sysColor(int index) = 0;

    // The shell's "open" verb: a file, an https: address or a mailto: address. False when
    // no program could be started for it.
    virtual bool shellOpen(const std::string& target) = 0;
    // Whether the system has a program that opens the target: a file (an absolute path,
    // only a regular file) by its kind, an address by its scheme. The answer may take a
    // while, other programs being asked: ask off the interface thread (links::Opener).
    virtual bool canOpen(const std::string& target) = 0;

    // Start at login: the user's own entry that starts `program` (an absolute path) under
    // the name `application` when they log in is written, or, `launch` false, removed.
    virtual DesktopOutcome setLaunchAtLogin(bool launch, const std::string& application, const std::string& program) = 0;

    // The clipboard and, where the desktop has one, the primary selection: whether there is
    // a clipboard at all, and emptying both (false where they could not be emptied).
    virtual bool hasClipboard() = 0;
    virtual bool clearClipboard() = 0;

    // The desktop's list of recently used documents: whether it can be emptied (no list is
    // fine), and emptying it. Only the list changes; no document is ever touched.
    virtual DesktopOutcome checkRecentDocuments() = 0;
    virtual DesktopOutcome clearRecentDocuments() = 0;

    // The desktop in use. Until setInstance() is called this is the native one of the build
    // (created on first use). Tests install a fake; the pointer is not owned. setInstance
    // returns the desktop installed before (nullptr for the native one).
    static Desktop& instance();
    static Desktop* setInstance(Desktop* desktop);
};

std::unique_ptr<Desktop> createNativeDesktop(); // qt/QtDesktop or win32/Win32Desktop

} // namespace platform
