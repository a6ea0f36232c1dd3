/*
 * Reads and changes systemd's default stop timeout, for the system manager and for the user's own,
 * and the check-alive-timeout key of GNOME's window manager. Each setting has its own method
 * behind change(): it compares what is in force with what is asked, reports Unchanged when there
 * is nothing to do, and otherwise makes the change and reads the setting again for the result. The
 * system-wide drop-in goes through ReclaimHelperClient, the user's is written directly, and the
 * GNOME key goes through the gsettings tool. The timeouts come from lists of files in rising
 * precedence, where the last assignment wins.
 */
#include "LinuxShutdownSettings.h"

#include "platform/file/FileAccess.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

using Outcome = ShutdownResult::Outcome;

constexpr std::size_t kMaxConfigBytes = 1 << 20;
constexpr std::string_view kStopWaitKey = "DefaultTimeoutStopSec";
constexpr const char* kMutterSchema = "org.gnome.mutter";
constexpr const char* kHungWindowKey = "check-alive-timeout";
// Where systemd looks for drop-ins, the first holding a name hiding it in the others.
constexpr const char* kDropInRoots[] = {"/etc/systemd/", "/run/systemd/", "/usr/local/lib/systemd/",
                                        "/usr/lib/systemd/", "/lib/systemd/"};

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// One line of a manager's file, as systemd reads it.
struct Line {
    bool header = false;
    std::string_view section = {};  // the section it is in (a header: its own)
    std::string_view key = {}, value = {}; // an assignment's
};

// Blank lines, comments and lines without "=" get an entry too, with an empty key. The views point
// into text, which must outlive the result. "[Manager]" followed by "DefaultTimeoutStopSec = 10s"
// gives a header with section "Manager", then an entry in that section with the key and the value
// "10s", both trimmed.
std::vector<Line> linesOf(std::string_view text)
{
    std::vector<Line> lines;
    std::string_view section;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t newline = text.find('\n', begin);
        // The end lies past the newline, or at the end of the text for a last line without one, so
        // begin moves on every round and the loop stops.
        const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
        Line line;
        const std::string_view content = trimmed(text.substr(begin, end - begin));
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            line.header = true;
            section = content.substr(1, content.size() - 2);
        } else if (!content.empty() && content.front() != '#' && content.front() != ';') {
            const std::size_t equals = content.find('=');
            if (equals != std::string_view::npos) {
                line.key = trimmed(content.substr(0, equals));
                line.value = trimmed(content.substr(equals + 1));
            }
        }
        line.section = section;
        lines.push_back(line);
        begin = end;
    }
    return lines;
}

// The section counts as well as the key: the same assignment before the first header or under
// another section is ignored.
bool isStopWait(const Line& line)
{
    return !line.header && line.section == "Manager" && line.key == kStopWaitKey;
}

std::string readConfig(const std::string& file)
{
    // A name masked with a link to /dev/null reads as nothing, as it does for systemd.
    const file::FileRead read = file::readRegularFile(file, kMaxConfigBytes);
    // Any status but Ok gives an empty text, in which stopWaitOf finds no assignment, so the other
    // files decide.
    return read.status == file::ReadStatus::Ok ? read.bytes : std::string();
}

// The *.conf of folderName under each place, sorted by name, a name in an earlier place
// hiding the same name in a later one (the user's own folder, when given, comes first).
std::vector<std::string> dropIns(const std::string& root, const std::string& folderName, const std::string& userPlace = {})
{
    std::vector<std::string> places;
    if (!userPlace.empty())
        places.push_back(userPlace + '/');
    for (const char* place : kDropInRoots)
        places.push_back(root + place);
    // emplace leaves an existing entry alone, which is what lets the earlier place win; the map's
    // order then gives the sorting by name, whatever folder a file came from.
    std::map<std::string, std::string> byName;
    for (const std::string& place : places) {
        std::error_code error;
        // With the error argument, a folder that is absent gives an empty iteration instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(place + folderName, error)) {
            const std::string name = entry.path().filename().string();
            // More than five characters, so a file called just ".conf" is passed over.
            if (name.size() > 5 && name.ends_with(".conf"))
                byName.emplace(name, entry.path().string());
        }
    }
    std::vector<std::string> files;
    for (auto& [name, path] : byName)
        files.push_back(std::move(path));
    return files;
}

bool isLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing and can
// be found for removal.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

ShutdownResult result(ShutdownSetting setting, Outcome outcome)
{
    ShutdownResult made;
    made.setting = setting;
    made.outcome = outcome;
    return made;
}

ShutdownResult failure(ShutdownSetting setting, int error, std::string file, std::string detail = {})
{
    ShutdownResult made = result(setting, Outcome::Failed);
    made.error = error;
    made.file = std::move(file);
    made.detail = std::move(detail);
    return made;
}

// A stop wait's result, with the wait in force in seconds.
ShutdownResult waitResult(ShutdownSetting setting, Outcome outcome, const LinuxShutdownSettings::StopWait& wait)
{
    // A wait without a known length leaves inForce empty, so that it is not mistaken for zero
    // seconds.
    ShutdownResult made = result(setting, outcome);
    made.inForce = wait.ms ? std::optional(*wait.ms / 1000) : std::nullopt;
    return made;
}

// Written or removed: what the files say now; a wait written that another file overrides
// is said with that file's name, one that no file holds after all is a failure.
ShutdownResult waitChanged(ShutdownSetting setting, bool on, const LinuxShutdownSettings::StopWait& after,
                           const std::string& written)
{
    // An empty file name in a StopWait means that no file assigns the key, so the text just
    // written did not take part in the reading.
    if (on && after.file.empty())
        return failure(setting, ENOENT, written, "written, but not read back");
    // Typically a drop-in whose name sorts later: it is read after the program's own and its value
    // wins.
    if (on && after.ms != kStopWaitSeconds * 1000) {
        ShutdownResult overridden = waitResult(setting, Outcome::Overridden, after);
        overridden.file = after.file;
        return overridden;
    }
    return waitResult(setting, on ? Outcome::Set : Outcome::Removed, after);
}

} // namespace

// Only absolute paths are accepted. XDG_CONFIG_HOME comes first, then HOME, then the home folder
// of the effective user in the password database. When none serves, userConfig stays empty, and
// the methods for the user's wait take that as having no place to write.
LinuxShutdownSettings::Places LinuxShutdownSettings::environmentPlaces()
{
    Places places;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
        places.userConfig = config;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* user = ::getpwuid(::geteuid());
            home = user ? user->pw_dir : nullptr;
        }
        if (home && home[0] == '/')
            places.userConfig = std::string(home) + "/.config";
    }
    if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP"))
        places.desktop = desktop;
    // The tests' tree standing in for /etc, the one their build of the helper writes into;
    // the installed helper never reads it, so that it only changes what this program reads.
    if (const char* testRoot = std::getenv("PELMAR_HELPER_TEST_ROOT"); testRoot && testRoot[0] == '/')
        places.root = testRoot;
    return places;
}

LinuxShutdownSettings::LinuxShutdownSettings(Places places, HelperLauncher& launcher, ReclaimHelperClient::Setup helper)
    : m_places(std::move(places)), m_launcher(launcher), m_helper(std::move(helper))
{
}

std::string LinuxShutdownSettings::userSystemdFolder() const
{
    return m_places.userConfig.empty() ? std::string() : m_places.userConfig + "/systemd";
}

// Takes its file name from kServiceStopWaitFile, so both drop-ins are called the same and differ
// only in their folder. Empty without a configuration folder, which callers must check before
// using the path.
std::string LinuxShutdownSettings::userDropIn() const
{
    const std::string folder = userSystemdFolder();
    return folder.empty() ? std::string() : folder + "/user.conf.d/" + std::filesystem::path(kServiceStopWaitFile).filename().string();
}

// The order is the precedence effectiveStopWait relies on: the main file first, then the drop-ins
// by name.
std::vector<std::string> LinuxShutdownSettings::systemManagerFiles() const
{
    std::vector<std::string> files{m_places.root + "/etc/systemd/system.conf"};
    for (std::string& dropIn : dropIns(m_places.root, "system.conf.d"))
        files.push_back(std::move(dropIn));
    return files;
}

// The user's own user.conf when there is one, else the system-wide one; then the drop-ins,
// the user's own folder first.
std::vector<std::string> LinuxShutdownSettings::userManagerFiles() const
{
    const std::string folder = userSystemdFolder();
    const std::string own = folder.empty() ? std::string() : folder + "/user.conf";
    std::vector<std::string> files{!own.empty() && std::filesystem::exists(own) ? own
                                                                               : m_places.root + "/etc/systemd/user.conf"};
    for (std::string& dropIn : dropIns(m_places.root, "user.conf.d", folder))
        files.push_back(std::move(dropIn));
    return files;
}

// The last assignment in the text wins. nullopt means there is none, while an empty string is an
// assignment without a value; effectiveStopWait treats the two differently.
std::optional<std::string> LinuxShutdownSettings::stopWaitOf(std::string_view text)
{
    std::optional<std::string> value;
    for (const Line& line : linesOf(text))
        if (isStopWait(line))
            value = std::string(line.value);
    return value;
}

// Goes through the files in order and lets each later assignment replace the earlier one. If the
// main file says 90s, a first drop-in 20s and a second one nothing, the result is 20000 ms with
// the first drop-in as its file.
LinuxShutdownSettings::StopWait LinuxShutdownSettings::effectiveStopWait(const std::vector<std::string>& files)
{
    std::optional<std::string> value;
    std::string from;
    for (const std::string& file : files)
        if (auto set = stopWaitOf(readConfig(file))) {
            value = std::move(set);
            from = file;
        }
    // An assignment without a value brings back the default, even over a number in an earlier
    // file. It still reports its file, so that it can be told from no assignment at all.
    if (!value || value->empty())
        return {kDefaultStopWaitSeconds * 1000, value ? from : std::string()};
    return {parseTimeSpanMs(*value), from};
}

// Compares the value in force, not the presence of the program's own file: the same wait set by
// another file counts too, and an own file that is overridden does not.
bool LinuxShutdownSettings::inForce(ShutdownSetting setting)
{
    const std::int64_t programs = kStopWaitSeconds * 1000;
    switch (setting) {
    case ShutdownSetting::ServiceStopWait:
        return effectiveStopWait(systemManagerFiles()).ms == programs;
    case ShutdownSetting::UserServiceStopWait:
        return !userDropIn().empty() && effectiveStopWait(userManagerFiles()).ms == programs;
    case ShutdownSetting::HungWindowCheck:
        return gnomeHasHungWindowCheck() && hungWindowCheckMs() == kHungWindowMilliseconds;
    }
    return false;
}

// Handles the changes one after another and independently: a failed or cancelled one is recorded
// in its result and the next is still tried. Results keep the order of the changes.
std::vector<ShutdownResult> LinuxShutdownSettings::change(std::span<const ShutdownChange> changes)
{
    std::vector<ShutdownResult> results;
    for (const ShutdownChange& change : changes) {
        switch (change.setting) {
        case ShutdownSetting::ServiceStopWait:
            results.push_back(changeServiceWait(change.on));
            break;
        case ShutdownSetting::UserServiceStopWait:
            results.push_back(changeUserWait(change.on));
            break;
        case ShutdownSetting::HungWindowCheck:
            results.push_back(changeHungWindowCheck(change.on));
            break;
        }
    }
    return results;
}

// Through the helper, only when something is to change: rights are asked for nothing else.
ShutdownResult LinuxShutdownSettings::changeServiceWait(bool on)
{
    const ShutdownSetting setting = ShutdownSetting::ServiceStopWait;
    const std::string dropIn = m_places.root + std::string(kServiceStopWaitFile);
    const StopWait before = effectiveStopWait(systemManagerFiles());
    // The two directions ask different questions. Turning on needs nothing if the wait is already
    // in force, whichever file sets it; turning off needs nothing only if the program's own
    // drop-in is absent, since other files are not its to remove.
    if (on ? before.ms == kStopWaitSeconds * 1000 : !exists(dropIn)) {
        return waitResult(setting, Outcome::Unchanged, before);
    }
    ReclaimHelperClient client(m_launcher, m_helper);
    const auto run = client.run(on ? ShutdownAction::WriteServiceStopWait : ShutdownAction::RemoveServiceStopWait);
    switch (run.status) {
    case ReclaimRun::Status::Ran:
        break;
    case ReclaimRun::Status::NoLauncher:
        return result(setting, Outcome::NoLauncher);
    case ReclaimRun::Status::Cancelled:
        return result(setting, Outcome::Cancelled);
    case ReclaimRun::Status::Refused:
        return result(setting, Outcome::Refused);
    case ReclaimRun::Status::HelperMissing:
    case ReclaimRun::Status::HelperFailed:
        return failure(setting, 0, m_helper.helperPath, run.detail);
    }
    // Only Ran reaches this point, every other status having returned above. The helper did run,
    // so a number other than 0 is the error of its work on the drop-in.
    if (*run.error != 0)
        return failure(setting, *run.error, dropIn, run.detail);
    // The files are read afresh, since before describes the state ahead of the helper's run.
    return waitChanged(setting, on, effectiveStopWait(systemManagerFiles()), dropIn);
}

// The program's own drop-in in the user's folder, the same as the services' one; the user's
// user.conf is never written. Unticking removes the file only: the folder is left, since
// the user or another program may keep drop-ins there too.
ShutdownResult LinuxShutdownSettings::changeUserWait(bool on)
{
    const ShutdownSetting setting = ShutdownSetting::UserServiceStopWait;
    const std::string file = userDropIn();
    if (file.empty())
        return failure(setting, ENOENT, "$HOME", "no home folder to keep the user's settings in");
    // Checked ahead of everything else, so a link is neither replaced when turning on nor removed
    // when turning off, even if the wait it leads to is already right.
    if (isLink(file))
        return failure(setting, ELOOP, file, "a link: left as it is");
    const StopWait before = effectiveStopWait(userManagerFiles());
    if (on ? before.ms == kStopWaitSeconds * 1000 : !exists(file))
        return waitResult(setting, Outcome::Unchanged, before);
    if (on) {
        // The folder may not exist yet; create_directories makes the missing levels and reports no
        // error when they are all there.
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            return failure(setting, error.value(), folder.string());
        file::ReplaceOptions options;
        options.newFileMode = 0644;
        // A failed replacement is described by its message, so EIO serves as a general error
        // number beside it.
        if (const file::ReplaceResult written = file::replaceFile(file, kServiceStopWaitText, options); !written.ok)
            return failure(setting, EIO, file, written.message);
    } else if (::unlink(file.c_str()) != 0) {
        return failure(setting, errno, file);
    }
    return waitChanged(setting, on, effectiveStopWait(userManagerFiles()), file);
}

// The desktop's own tool, with a fixed argument list; only where GNOME runs and its
// window manager has the key.
bool LinuxShutdownSettings::gnomeHasHungWindowCheck()
{
    bool gnome = false;
    // Walks the colon-separated list and needs a whole name to match. For "ubuntu:GNOME" the first
    // round compares "ubuntu" and drops 7 characters, the second compares "GNOME" and matches.
    // Both min calls keep the last name, which has no colon after it, within the view.
    for (std::string_view desktops = m_places.desktop; !desktops.empty();) {
        const std::size_t colon = std::min(desktops.find(':'), desktops.size());
        gnome = gnome || desktops.substr(0, colon) == "GNOME";
        desktops.remove_prefix(std::min(colon + 1, desktops.size()));
    }
    if (!gnome || ::access(m_places.gsettings.c_str(), X_OK) != 0)
        return false;
    // gsettings range fails for a schema or key that is not installed, so exit status 0 shows that
    // the key can be read and set.
    const LaunchResult range = m_launcher.run({m_places.gsettings, "range", kMutterSchema, kHungWindowKey});
    return range.spawnError == 0 && range.exitStatus == 0;
}

// "uint32 5000" as gsettings prints it.
std::optional<std::uint32_t> LinuxShutdownSettings::hungWindowCheckMs()
{
    const LaunchResult got = m_launcher.run({m_places.gsettings, "get", kMutterSchema, kHungWindowKey});
    if (got.spawnError != 0 || got.exitStatus != 0)
        return std::nullopt;
    const std::string_view out = trimmed(got.out);
    // Takes what follows the last space: in "uint32 5000" it is at index 6, so the number starts
    // at 7. Without a space, npos + 1 wraps to 0 and the whole text is taken.
    const std::string_view number = out.substr(std::min(out.rfind(' ') + 1, out.size()));
    std::uint32_t ms = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), ms);
    // The whole rest must be digits that fit 32 bits; otherwise the value counts as unknown.
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        return std::nullopt;
    return ms;
}

ShutdownResult LinuxShutdownSettings::changeHungWindowCheck(bool on)
{
    const ShutdownSetting setting = ShutdownSetting::HungWindowCheck;
    if (!gnomeHasHungWindowCheck())
        return result(setting, Outcome::Unavailable);
    const std::optional<std::uint32_t> before = hungWindowCheckMs();
    ShutdownResult done = result(setting, on ? Outcome::Set : Outcome::Removed);
    // Nothing to do when turning on with the program's value there, or turning off with any other
    // value there, so a timeout the user chose is not reset. An unreadable value counts as
    // different: turning on still tries to set it, turning off leaves it.
    if (on == (before == kHungWindowMilliseconds)) {
        done.outcome = Outcome::Unchanged;
    } else {
        // Turning off resets the key to its default; the value it had before the program set it is
        // not kept anywhere here.
        const LaunchResult changed = on ? m_launcher.run({m_places.gsettings, "set", kMutterSchema, kHungWindowKey,
                                                          std::to_string(kHungWindowMilliseconds)})
                                        : m_launcher.run({m_places.gsettings, "reset", kMutterSchema, kHungWindowKey});
        // When the tool started but exited with an error, spawnError is 0 and the explanation is
        // in what it printed to its error output.
        if (changed.spawnError != 0 || changed.exitStatus != 0)
            return failure(setting, changed.spawnError, m_places.gsettings, changed.errors);
    }
    // Here inForce is in milliseconds, as the key holds it, while the stop waits give seconds. It
    // stays empty if the value cannot be read.
    if (const auto now = hungWindowCheckMs())
        done.inForce = *now;
    return done;
}

} // namespace platform
