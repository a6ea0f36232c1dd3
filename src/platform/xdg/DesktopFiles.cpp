#include "DesktopFiles.h"

#include "platform/file/FileAccess.h"
#include "platform/file/linux/Ownership.h"
#include "text/Utf8.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <system_error>
#include <variant>

#include <unistd.h>

namespace platform::xdg {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kEntryReadLimit = 64 * 1024;
// A long history of a busy desktop stays far below this; a larger file is not ours to judge.
constexpr std::size_t kRecentListReadLimit = 64 * 1024 * 1024;
constexpr std::uint32_t kEntryMode = 0644;

DesktopOutcome outcome(DesktopOutcome::Status status, const fs::path& location, std::string detail = {})
{
    return {status, location.string(), std::move(detail)};
}

} // namespace

// Quotes the path for an Exec line, where two layers of escaping apply: the one inside the quotes
// and the one for string values. So /opt/a$b becomes "/opt/a\\$b", a single backslash becomes
// four, and 100% becomes 100%%. Gives nothing for a path that is relative, empty, not UTF-8 or
// holds a control character.
std::optional<std::string> execArgument(std::string_view program)
{
    if (program.empty() || program.front() != '/' || !text::isValidUtf8(program))
        return std::nullopt;
    std::string quoted = "\"";
    for (const char c : program) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20,
        // refusing every non-ASCII path.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return std::nullopt;
        switch (c) {
        case '"':
        case '`':
        case '$':
            quoted += "\\\\"; // the quotes' backslash, itself escaped for the string value
            quoted += c;
            break;
        case '\\':
            quoted += "\\\\\\\\"; // escaped for the quotes, then both for the string value
            break;
        case '%':
            quoted += "%%"; // a lone '%' starts a field code
            break;
        default:
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::optional<std::string> autostartEntry(std::string_view application, std::string_view program)
{
    const std::optional<std::string> exec = execArgument(program);
    if (!exec || !text::isValidUtf8(application))
        return std::nullopt;
    // A line break in the name would end the Name line and let the rest be read as further keys.
    for (const char c : application)
        if (static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" + std::string(application) + "\n"
           "Exec=" + *exec + "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

DesktopOutcome setAutostart(const fs::path& folder, bool launch, std::string_view application, std::string_view program)
{
    const fs::path entry = folder / kAutostartFileName;
    std::error_code ec;
    if (!launch) {
        const fs::file_status status = fs::symlink_status(entry, ec);
        if (ec || status.type() == fs::file_type::not_found)
            return outcome(DesktopOutcome::Status::Done, entry);
        if (status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink)
            return outcome(DesktopOutcome::Status::NotWritable, entry, "something other than a file stands there");
        if (!fs::remove(entry, ec) && ec)
            return outcome(DesktopOutcome::Status::NotWritable, entry, ec.message());
        return outcome(DesktopOutcome::Status::Done, entry);
    }

    if (std::string why = file::whyReplaceableByOthers(std::string(program)); !why.empty())
        return outcome(DesktopOutcome::Status::Replaceable, std::string(program), std::move(why));
    const std::optional<std::string> bytes = autostartEntry(application, program);
    if (!bytes)
        return outcome(DesktopOutcome::Status::NotWritable, entry, "the program's path cannot be written in an entry");
    fs::create_directories(folder, ec);
    if (ec)
        return outcome(DesktopOutcome::Status::NotWritable, entry, ec.message());
    const file::FileRead current = file::readRegularFile(entry, kEntryReadLimit);
    if (current.status == file::ReadStatus::Ok && !current.truncated && current.bytes == *bytes)
        return outcome(DesktopOutcome::Status::Done, entry);
    file::ReplaceOptions options;
    options.newFileMode = kEntryMode;
    const file::ReplaceResult written = file::replaceFile(entry, *bytes, options);
    if (!written.ok)
        return outcome(DesktopOutcome::Status::NotWritable, entry, written.message);
    return outcome(DesktopOutcome::Status::Done, entry);
}

// Must itself pass isRecentList, or the next clean-up would refuse the list this one wrote.
const std::string_view kEmptyRecentList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

bool isRecentList(std::string_view bytes)
{
    // fromRawData does not copy: the reader works on the caller's bytes, which have to outlive it.
    QXmlStreamReader reader(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    bool root = true;
    // Reads to the end although the first element settles the root, because damage further on
    // shows only when it is reached. Empty input ends in a parser error and so is no list.
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && root) {
            if (reader.name() != QLatin1String("xbel"))
                return false;
            root = false;
        }
    }
    return !reader.hasError() && !root;
}

namespace {

// The list's bytes when a clean-up may rewrite it; otherwise the outcome that stops it.
std::variant<std::string, DesktopOutcome> readRecentList(const fs::path& list)
{
    const file::FileRead read = file::readRegularFile(list, kRecentListReadLimit);
    switch (read.status) {
    case file::ReadStatus::Ok:
        break;
    case file::ReadStatus::Missing:
        return outcome(DesktopOutcome::Status::Done, list, "no list");
    case file::ReadStatus::NotAFile:
        return outcome(DesktopOutcome::Status::Unreadable, list, "not a regular file");
    case file::ReadStatus::Unreadable:
        return outcome(DesktopOutcome::Status::Unreadable, list, "cannot be read");
    }
    // Tested before parsing: a cut-off list would fail there too, but with a misleading reason.
    if (read.truncated)
        return outcome(DesktopOutcome::Status::Unreadable, list, "larger than a list is");
    if (!isRecentList(read.bytes))
        return outcome(DesktopOutcome::Status::Unreadable, list, "does not parse as a list");
    return read.bytes;
}

} // namespace

// The file that holds the folder's list: the name itself, or, when the name is a link (the
// user keeps the list elsewhere), what it leads to, only when that is a regular file of the
// user's own; otherwise the outcome that stops a clean-up. Cleared through the link, the
// target is rewritten and the link kept.
std::variant<fs::path, DesktopOutcome> recentListFile(const fs::path& folder)
{
    const fs::path list = folder / kRecentListFileName;
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(list, error)))
        return list;
    const fs::path target = fs::canonical(list, error);
    if (error)
        return outcome(DesktopOutcome::Status::Done, list, "a link to no list");
    const std::optional<unsigned> owner = file::ownerOf(target);
    if (!fs::is_regular_file(fs::symlink_status(target, error)) || owner != ::geteuid())
        return outcome(DesktopOutcome::Status::Unreadable, list, "a link to " + target.string()
                                                               + ", which is not a regular file of this user's own");
    return target;
}

DesktopOutcome checkRecentList(const fs::path& folder)
{
    const auto file = recentListFile(folder);
    if (auto* stop = std::get_if<DesktopOutcome>(&file))
        return *stop;
    const fs::path& list = std::get<fs::path>(file);
    auto read = readRecentList(list);
    if (auto* stop = std::get_if<DesktopOutcome>(&read))
        return *stop;
    return outcome(DesktopOutcome::Status::Done, list);
}

DesktopOutcome clearRecentList(const fs::path& folder)
{
    const auto file = recentListFile(folder);
    if (auto* stop = std::get_if<DesktopOutcome>(&file))
        return *stop;
    const fs::path& list = std::get<fs::path>(file);
    auto read = readRecentList(list);
    if (auto* stop = std::get_if<DesktopOutcome>(&read))
        return *stop;
    if (std::get<std::string>(read) == kEmptyRecentList)
        return outcome(DesktopOutcome::Status::Done, list, "already empty");
    const file::ReplaceResult written = file::replaceFile(list, kEmptyRecentList);
    if (!written.ok)
        return outcome(DesktopOutcome::Status::NotWritable, list, written.message);
    return outcome(DesktopOutcome::Status::Done, list);
}

} // namespace platform::xdg
