/*
 * Checks the autostart entry and the clearing of the recent documents list, both by the outcome a
 * call returns and by what is on disk afterwards. A program path is quoted, read back by a small
 * unquoting routine and judged by desktop-file-validate; later tests write, repeat, remove and
 * refuse entries in temporary folders. The RecentList fixture plants a list that names two real
 * documents, so its tests can see that clearing changes the list alone and leaves one it cannot
 * parse as it was. Cases about other users' files need root, and calls that could block run in a
 * child process with a time limit.
 */
#include "platform/xdg/DesktopFiles.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace platform::xdg {
namespace {

namespace fs = std::filesystem;
using Status = DesktopOutcome::Status;

constexpr const char* kName = "Pelmar Free";

// The way a desktop reads the Exec value back: the string escapes first, then the quotes.
std::string readExecBack(const std::string& value)
{
    // The order of the two passes matters. For the path /tmp/a"b the file holds a\\"b: the string
    // pass makes a\"b of it, and the quote pass then gives a"b.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            // A backslash at the very end has no partner; '?' stands in for it and lands in the
            // default case, which fails the test.
            const char next = i + 1 < value.size() ? value[++i] : '?';
            switch (next) {
            case 's': unescaped += ' '; break;
            case 'n': unescaped += '\n'; break;
            case 't': unescaped += '\t'; break;
            case 'r': unescaped += '\r'; break;
            case '\\': unescaped += '\\'; break;
            default: ADD_FAILURE() << "an escape the string rules do not have: \\" << next;
            }
        } else {
            unescaped += value[i];
        }
    }
    EXPECT_GE(unescaped.size(), 2u);
    EXPECT_EQ(unescaped.front(), '"');
    EXPECT_EQ(unescaped.back(), '"');
    // The second pass runs between the outer quotes, from index 1 to the last but one. A backslash
    // or % is dropped and the character after it is taken as it is.
    std::string argument;
    for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
        if (unescaped[i] == '\\')
            argument += unescaped[++i];
        else if (unescaped[i] == '%')
            argument += unescaped[++i]; // "%%" is one '%'
        else
            argument += unescaped[i];
    }
    return argument;
}

// desktop-file-validate's verdict: empty when it finds nothing to say.
std::string validatorSays(const fs::path& entry)
{
    // Error output is folded in and the exit code is added as a last line, so a complaint, a
    // silent failure and a missing tool all leave a trace in the text. The path stands between
    // single quotes and so must not contain one.
    const std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1; echo \"exit=$?\"";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    // A clean run prints nothing but the exit line; whatever else came out is returned for the
    // failure message.
    return out == "exit=0\n" ? "" : out;
}

TEST(AutostartEntry, ExecHoldsTheAbsolutePathQuotedAsADesktopReadsItBack)
{
    // A quote, $ or backquote gets two backslashes: one from the quoting, doubled by the string
    // rules. A backslash in the path becomes four for the same reason, % is doubled, and the other
    // characters need no more than the outer quotes.
    const struct {
        const char* program;
        const char* exec;
    } cases[] = {
        {"/usr/bin/pelmar-free", R"("/usr/bin/pelmar-free")"},
        {"/opt/Pelmar Free/pelmar-free", R"("/opt/Pelmar Free/pelmar-free")"},
        {"/home/zoé/bin/pelmar-free", R"("/home/zoé/bin/pelmar-free")"},
        {"/tmp/a\"b", R"("/tmp/a\\"b")"},
        {"/tmp/$HOME/`id`", R"("/tmp/\\$HOME/\\`id\\`")"},
        {"/tmp/back\\slash", R"("/tmp/back\\\\slash")"},
        {"/tmp/100%/%f", R"("/tmp/100%%/%%f")"},
        {"/tmp/'single' ;|&<>*?#()~", R"("/tmp/'single' ;|&<>*?#()~")"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::optional<std::string> exec = execArgument(c.program);
        ASSERT_TRUE(exec);
        EXPECT_EQ(*exec, c.exec);
        EXPECT_EQ(readExecBack(*exec), c.program);

        const std::optional<std::string> entry = autostartEntry(kName, c.program);
        ASSERT_TRUE(entry);
        // The newlines on both sides make sure that Exec is a whole line and not part of another
        // one.
        EXPECT_NE(entry->find("\nExec=" + *exec + "\n"), std::string::npos);
        writeBytes(folder / kAutostartFileName, *entry);
        EXPECT_EQ(validatorSays(folder / kAutostartFileName), "");
    }
}

TEST(AutostartEntry, APathAnEntryCannotHoldIsRefused)
{
    // The cases are an empty path, two that are not absolute, three with a control character
    // (newline, tab, DEL) and one that is not valid UTF-8.
    for (const char* program : {"", "pelmar-free", "bin/pelmar-free", "/tmp/new\nline", "/tmp/tab\there",
                                "/tmp/\x7f", "/tmp/\xff\xfe"}) {
        SCOPED_TRACE(program);
        // Both functions must refuse, so no entry can be built around a path that the quoting has
        // turned down.
        EXPECT_EQ(execArgument(program), std::nullopt);
        EXPECT_EQ(autostartEntry(kName, program), std::nullopt);
    }
}

TEST(AutostartEntry, TickedItIsWrittenAtomicallyOnceAndUntickedRemoved)
{
    TempFolder home;
    const fs::path folder = home / "config/autostart"; // made on the way
    const fs::path entry = folder / kAutostartFileName;

    DesktopOutcome done = setAutostart(folder, true, kName, "/opt/pelmar/pelmar-free");
    EXPECT_EQ(done.status, Status::Done) << done.detail;
    // The outcome names the entry's own path, not the folder it was asked to write into.
    EXPECT_EQ(done.location, entry.string());
    EXPECT_EQ(readBytes(entry), *autostartEntry(kName, "/opt/pelmar/pelmar-free"));
    struct stat st {};
    ASSERT_EQ(::stat(entry.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{kAutostartFileName}); // no temporary left

    // The same entry again is not rewritten; another program path is.
    const ino_t first = st.st_ino;
    setAutostart(folder, true, kName, "/opt/pelmar/pelmar-free");
    ASSERT_EQ(::stat(entry.c_str(), &st), 0);
    // A replacement by rename would bring a new inode, so the same number shows that the file was
    // left alone.
    EXPECT_EQ(st.st_ino, first);
    setAutostart(folder, true, kName, "/usr/bin/pelmar-free");
    EXPECT_NE(readBytes(entry).find("Exec=\"/usr/bin/pelmar-free\""), std::string::npos);

    done = setAutostart(folder, false, kName, "/usr/bin/pelmar-free");
    EXPECT_EQ(done.status, Status::Done);
    EXPECT_FALSE(fs::exists(entry));
    // Removing an entry that is not there is a success, so unticking twice does no harm.
    EXPECT_EQ(setAutostart(folder, false, kName, "/usr/bin/pelmar-free").status, Status::Done); // nothing to remove
}

TEST(AutostartEntry, AProgramAnotherUserCouldReplaceIsRefusedAndNoEntryWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    // The sticky case is accepted because in such a folder others may add files but cannot rename
    // or remove those of someone else, so bin cannot be swapped. In the refused cases another user
    // could change the program or put a different one in its place.
    const struct {
        const char* what;
        // Runs once the program is in place. It returns void because ASSERT_EQ needs that, and a
        // failed assertion leaves this function alone, not the whole test.
        void (*plant)(const std::filesystem::path& bin);
        bool refused;
    } cases[] = {
        {"the user's own folders", [](const std::filesystem::path&) {}, false},
        {"a folder under a sticky one anyone writes", [](const std::filesystem::path& bin) {
             ::chmod(bin.parent_path().c_str(), 01777);
         }, false},
        {"a folder anyone may write", [](const std::filesystem::path& bin) { ::chmod(bin.c_str(), 0777); }, true},
        {"a folder of another user", [](const std::filesystem::path& bin) { ASSERT_EQ(::chown(bin.c_str(), 65534, 65534), 0); }, true},
        {"the program of another user", [](const std::filesystem::path& bin) {
             ASSERT_EQ(::chown((bin / "pelmar-free").c_str(), 65534, 65534), 0);
         }, true},
        {"a program anyone may write", [](const std::filesystem::path& bin) { ::chmod((bin / "pelmar-free").c_str(), 0757); }, true},
        {"a link into another user's folder", [](const std::filesystem::path& bin) {
             // The link lies in a folder that passes, but its target does not, so the check has to
             // follow the link to the real file and its folder.
             std::filesystem::create_directory(bin / "theirs");
             writeBytes(bin / "theirs" / "real", "");
             ASSERT_EQ(::chown((bin / "theirs").c_str(), 65534, 65534), 0);
             std::filesystem::remove(bin / "pelmar-free");
             std::filesystem::create_symlink(bin / "theirs" / "real", bin / "pelmar-free");
         }, true},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the modes and owners set by one from reaching the next.
        TempFolder home;
        const std::filesystem::path bin = home / "opt" / "bin";
        std::filesystem::create_directories(bin);
        writeBytes(bin / "pelmar-free", "");
        ::chmod((bin / "pelmar-free").c_str(), 0755);
        c.plant(bin);
        const DesktopOutcome outcome = setAutostart(home / "autostart", true, kName, (bin / "pelmar-free").string());
        EXPECT_EQ(outcome.status == Status::Replaceable, c.refused) << c.what << ": " << outcome.detail;
        // The entry must exist exactly when the program was accepted, which also catches a refusal
        // that comes after the writing.
        EXPECT_EQ(std::filesystem::exists(home / "autostart" / "pelmar-free.desktop"), !c.refused) << c.what;
        // The refusal names the program as it was given, even where the fault lies in its folder
        // or behind a link.
        if (c.refused)
            EXPECT_EQ(outcome.location, (bin / "pelmar-free").string()) << c.what;
    }
}

TEST(AutostartEntry, AFolderThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    TempFolder home;
    // A file where the autostart folder should be.
    writeBytes(home / "autostart", "not a folder");
    // The folder cannot be made because a file has its name, and that file must survive the
    // attempt.
    EXPECT_EQ(setAutostart(home / "autostart", true, kName, "/usr/bin/pelmar-free").status, Status::NotWritable);
    EXPECT_EQ(readBytes(home / "autostart"), "not a folder");

    // A folder at the entry's name is not removed.
    fs::create_directories(home / "other" / kAutostartFileName);
    EXPECT_EQ(setAutostart(home / "other", false, kName, "").status, Status::NotWritable);
    EXPECT_TRUE(fs::is_directory(home / "other" / kAutostartFileName));

    // A folder of another user's: file modes bind the unprivileged user.
    const fs::path locked = home / "locked";
    // The folder belongs to root, and mode 0755 lets the other user enter and list it but not
    // write. As the test's own user root would get past the modes, the call is made as nobody.
    fs::create_directories(locked);
    ::chmod(home.path().c_str(), 0755);
    ::chmod(locked.c_str(), 0755);
    const std::optional<int> status = testsupport::asNobodyWithin(testsupport::kHangLimit, [&] {
        const DesktopOutcome outcome = setAutostart(locked, true, kName, "/usr/bin/pelmar-free");
        // Even when the folder is at fault, the location is the entry that could not be written.
        return outcome.status == Status::NotWritable && outcome.location == (locked / kAutostartFileName).string() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    // The failed attempt must leave no temporary file either.
    EXPECT_TRUE(namesIn(locked).empty());
}

// The XML declaration has to be the very first thing in the text, so nothing stands between R"(
// and it. One bookmark has nested metadata and the other closes itself, so both shapes are parsed.
// /DOCS/ is replaced by a real folder in SetUp.
constexpr const char* kListWithTwoDocuments = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///DOCS/letter.odt" added="2024-01-02T10:00:00Z" modified="2024-01-02T10:00:00Z" visited="2024-01-02T10:00:00Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="application/vnd.oasis.opendocument.text"/></metadata></info>
  </bookmark>
  <bookmark href="file:///DOCS/photo.jpg" added="2024-01-03T10:00:00Z" modified="2024-01-03T10:00:00Z" visited="2024-01-03T10:00:00Z"/>
</xbel>
)";

class RecentList : public testing::Test {
protected:
    TempFolder data;
    // Built from data, so it has to be declared after it.
    fs::path list = data / kRecentListFileName;
    std::string twoDocuments = kListWithTwoDocuments;

    // The two documents the list names, which a clean-up must leave untouched.
    void SetUp() override
    {
        fs::create_directories(data / "DOCS");
        writeBytes(data / "DOCS/letter.odt", "letter");
        writeBytes(data / "DOCS/photo.jpg", "photo");
        const std::string docs = "/DOCS/";
        for (std::size_t at = 0; (at = twoDocuments.find(docs, at)) != std::string::npos;) {
            const std::string real = (data / "DOCS").string() + '/';
            twoDocuments.replace(at, docs.size(), real);
            // The new text ends in /DOCS/ itself, so the search must go on behind it; from the old
            // position it would match the same place again without end.
            at += real.size();
        }
        writeBytes(list, twoDocuments);
    }
};

TEST_F(RecentList, ItIsRewrittenAsAValidEmptyListAndNoDocumentIsTouched)
{
    EXPECT_TRUE(isRecentList(twoDocuments));
    // The list written by a clean-up must itself count as valid, or the next clean-up would refuse
    // it.
    EXPECT_TRUE(isRecentList(kEmptyRecentList));
    ::chmod(list.c_str(), 0600);
    EXPECT_EQ(checkRecentList(data.path()).status, Status::Done);
    EXPECT_EQ(readBytes(list), twoDocuments); // a check writes nothing

    const DesktopOutcome done = clearRecentList(data.path());
    EXPECT_EQ(done.status, Status::Done) << done.detail;
    EXPECT_EQ(readBytes(list), kEmptyRecentList);
    struct stat st {};
    ASSERT_EQ(::stat(list.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // the list keeps its mode
    EXPECT_EQ(readBytes(data / "DOCS/letter.odt"), "letter");
    EXPECT_EQ(readBytes(data / "DOCS/photo.jpg"), "photo");
    // Nothing else may be left in the folder, neither a temporary file nor a copy of the old list.
    EXPECT_EQ(namesIn(data.path()), (std::vector<std::string>{"DOCS", kRecentListFileName}));
}

TEST_F(RecentList, AListKeptElsewhereThroughALinkIsClearedThereAndTheLinkKept)
{
    fs::create_directories(data / "synced");
    fs::rename(list, data / "synced" / "recent.xbel");
    fs::create_symlink(data / "synced" / "recent.xbel", list);
    const DesktopOutcome done = clearRecentList(data.path());
    EXPECT_EQ(done.status, Status::Done) << done.detail;
    // A rename onto the link's name would turn the link into a plain file and leave the real list
    // full, so the replacement has to happen at the target.
    EXPECT_TRUE(fs::is_symlink(list));
    EXPECT_EQ(readBytes(data / "synced" / "recent.xbel"), kEmptyRecentList);
    EXPECT_EQ(namesIn(data / "synced"), std::vector<std::string>{"recent.xbel"});

    // A link to a file of another user's is left alone, and so is that file.
    if (::geteuid() != 0)
        return;
    writeBytes(data / "synced" / "recent.xbel", twoDocuments);
    // From here on the test runs as root, who could read and write the file anyway, so the refusal
    // below rests on the owner and not on the file's mode.
    ASSERT_EQ(::chown((data / "synced" / "recent.xbel").c_str(), 65534, 65534), 0);
    EXPECT_EQ(checkRecentList(data.path()).status, Status::Unreadable);
    EXPECT_EQ(clearRecentList(data.path()).status, Status::Unreadable);
    EXPECT_TRUE(fs::is_symlink(list));
    EXPECT_EQ(readBytes(data / "synced" / "recent.xbel"), twoDocuments);
}

TEST_F(RecentList, AListThatDoesNotParseIsLeftIntact)
{
    // 400 bytes end well before the closing xbel tag, so the root element stays open.
    const std::string cut = twoDocuments.substr(0, 400);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", cut},
        {"not XML", "recently used: letter.odt"},
        {"another root", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"two roots", std::string(kEmptyRecentList) + "<xbel/>"},
        {"empty", ""},
        {"binary", std::string("\0\1\2<xbel>", 9)},
    };
    // Each text is refused by the parser, by the check and by the clean-up, and is still there
    // byte for byte. An empty file is among them: it is not the same as a valid list without
    // entries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(list, c.bytes);
        EXPECT_FALSE(isRecentList(c.bytes));
        EXPECT_EQ(checkRecentList(data.path()).status, Status::Unreadable);
        const DesktopOutcome left = clearRecentList(data.path());
        EXPECT_EQ(left.status, Status::Unreadable);
        EXPECT_EQ(left.location, list.string());
        EXPECT_EQ(readBytes(list), c.bytes);
    }
}

TEST_F(RecentList, NoListIsNothingToDoAndAFifoIsNeitherReadNorReplaced)
{
    fs::remove(list);
    // A missing list is a success, and the clean-up does not make an empty one in its place.
    EXPECT_EQ(clearRecentList(data.path()).status, Status::Done);
    EXPECT_FALSE(fs::exists(list));

    ASSERT_EQ(::mkfifo(list.c_str(), 0600), 0);
    // Opening a FIFO to read waits for a writer that does not come, so the call runs in a child
    // with a time limit; a hang then fails this test and does not block the whole run.
    const std::optional<int> status = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
        return clearRecentList(data.path()).status == Status::Unreadable ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(fs::is_fifo(list));
}

} // namespace
} // namespace platform::xdg
