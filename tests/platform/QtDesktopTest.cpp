#include "platform/qt/QtDesktop.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QSettings>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(QtDesktop, NothingOpensAFifoOrADeviceAsAFile)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "Hlp.chm").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "EnHlp.chm");
    for (const char* name : {"Hlp.chm", "EnHlp.chm"}) {
        const auto openable = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
            return platform::QtDesktop().canOpen((folder / name).string()) ? 1 : 0;
        });
        ASSERT_TRUE(openable.has_value()) << name << ": the question hangs";
        EXPECT_EQ(*openable, 0) << name;
    }
}

namespace {

// Runs body in a child whose configuration folder is `config`: Qt keeps the settings paths
// it has worked out for the life of a process.
std::optional<int> withConfigFolder(const std::filesystem::path& config, const std::function<int()>& body)
{
    return testsupport::inChildWithin(testsupport::kHangLimit, [&] {
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        return body();
    });
}

constexpr const char* kApplication = "Pelmar Free";

} // namespace

TEST(QtDesktop, TheSettingsFileIsTheOneQtKeepsTheApplicationsSettingsIn)
{
    TempFolder folder;
    const auto same = withConfigFolder(folder.path(), [] {
        return platform::QtDesktop::settingsFile(kApplication) == QSettings(kApplication, kApplication).fileName() ? 0 : 1;
    });
    EXPECT_EQ(same, 0);
    EXPECT_EQ(withConfigFolder(folder.path(), [] {
        return platform::QtDesktop().writeSetting(kApplication, "FILES", "LNG", "/x/Lang/English.lng").ok() ? 0 : 1;
    }), 0);
    EXPECT_NE(readBytes(folder / "Pelmar Free/Pelmar Free.conf").find("LNG=/x/Lang/English.lng"), std::string::npos);
}

// A FIFO, a device or a folder as the settings file or its lock: reads give the default,
// writes change nothing and say so, and neither waits.
TEST(QtDesktop, WhatIsNoFileAtTheSettingsPlaceIsLeftAloneWithoutWaiting)
{
    const struct {
        const char* what;
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } places[] = {
        {"a FIFO as the file", "Pelmar Free.conf", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }},
        {"a FIFO as its lock", "Pelmar Free.conf.lock", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }},
        {"an endless device as the file", "Pelmar Free.conf",
         [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a folder as the file", "Pelmar Free.conf", [](const auto& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& place : places) {
        TempFolder folder;
        std::filesystem::create_directory(folder / "Pelmar Free");
        const auto path = folder / "Pelmar Free" / place.name;
        place.make(path);
        const auto result = withConfigFolder(folder.path(), [] {
            platform::QtDesktop desktop;
            if (desktop.writeSetting(kApplication, "FILES", "LNG", "/x/Lang/English.lng").ok())
                return 2;
            return desktop.readSetting(kApplication, "FILES", "LNG", "the default") == "the default" ? 0 : 1;
        });
        ASSERT_TRUE(result.has_value()) << place.what << ": the settings hang";
        EXPECT_EQ(*result, 0) << place.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << place.what;
    }
}

// A settings file that is not the program's own is never read as settings nor written over:
// reads give the default and leave it; a write keeps it aside, whole, under a dated name and
// begins new settings. One of the program's own, with \r\n or comments, is read as it is.
TEST(QtDesktop, ASettingsFileThatIsNotTheProgramsOwnIsKeptAsideAndNeverRewritten)
{
    std::string random(4096, '\0');
    unsigned seed = 12345;
    for (char& c : random)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    const std::string utf16 = std::string("[\0F\0I\0L\0E\0S\0]\0\n\0L\0N\0G\0=\0x\0\n\0", 26);
    const struct {
        const char* what;
        std::string bytes;
        bool own;
    } files[] = {
        {"UTF-16 with its mark", "\xff\xfe" + utf16, false},
        {"UTF-16 without a mark", utf16, false},
        {"random bytes", random, false},
        {"text over the size bound", std::string(70000, 'x') + "=1\n", false},
        {"a line that is no setting", "[FILES]\nLNG=/a\njust words\n", false},
        {"the program's own", "; kept\r\n[FILES]\r\nLNG=/x/Lang/Francais.lng\r\n\r\n", true},
    };
    for (const auto& file : files) {
        TempFolder folder;
        std::filesystem::create_directory(folder / "Pelmar Free");
        const auto path = folder / "Pelmar Free/Pelmar Free.conf";
        writeBytes(path, file.bytes);
        const auto read = withConfigFolder(folder.path(), [] {
            return platform::QtDesktop().readSetting(kApplication, "FILES", "LNG", "none") == "none" ? 0 : 1;
        });
        EXPECT_EQ(read, file.own ? 1 : 0) << file.what;
        EXPECT_EQ(readBytes(path), file.bytes) << file.what << ": a read changed the file";
        const auto written = withConfigFolder(folder.path(), [] {
            return platform::QtDesktop().writeSetting(kApplication, "MORE", "KEY", "v").ok() ? 0 : 1;
        });
        EXPECT_EQ(written, 0) << file.what;
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "Pelmar Free"))
            if (entry.path().filename().string().starts_with("Pelmar Free.conf.unreadable-"))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), file.own ? 0u : 1u) << file.what;
        if (!file.own) {
            EXPECT_EQ(readBytes(aside.front()), file.bytes) << file.what;
            EXPECT_EQ(readBytes(path), "[MORE]\nKEY=v\n") << file.what;
        }
    }
}

// Qt's settings lock that no copy holds (an empty file, random bytes, one left by a copy
// killed while it wrote) is taken over at once; one a live copy holds is waited for a
// moment, then the write says it was not saved. Nothing waits out Qt's 30 s.
TEST(QtDesktop, ASettingsLockNobodyHoldsIsTakenOverAndAHeldOneFailsTheWriteSoon)
{
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    } stale[] = {
        {"a fresh empty lock", [](const auto& p) { writeBytes(p, ""); }},
        {"a lock of random bytes", [](const auto& p) { writeBytes(p, "\x93\x07\xff junk\n\n12\n"); }},
        {"a lock left by a killed copy", [](const auto& p) {
             testsupport::inChild([&] {
                 QLockFile lock(QString::fromStdString(p.string()));
                 ::_exit(lock.tryLock(0) ? 0 : 1);
                 return 1;
             });
         }},
    };
    for (const auto& lock : stale) {
        TempFolder folder;
        std::filesystem::create_directory(folder / "Pelmar Free");
        lock.make(folder / "Pelmar Free/Pelmar Free.conf.lock");
        ASSERT_TRUE(std::filesystem::exists(folder / "Pelmar Free/Pelmar Free.conf.lock")) << lock.what;
        const auto saved = withConfigFolder(folder.path(), [] {
            platform::QtDesktop desktop;
            if (!desktop.writeSetting(kApplication, "FILES", "LNG", "/x/Lang/English.lng").ok())
                return 1;
            return desktop.readSetting(kApplication, "FILES", "LNG", "") == "/x/Lang/English.lng" ? 0 : 2;
        });
        ASSERT_TRUE(saved.has_value()) << lock.what << ": the write waits";
        EXPECT_EQ(*saved, 0) << lock.what;
    }

    TempFolder folder;
    std::filesystem::create_directory(folder / "Pelmar Free");
    const auto lockPath = folder / "Pelmar Free/Pelmar Free.conf.lock";
    writeBytes(lockPath, "");
    const int held = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const auto refused = withConfigFolder(folder.path(), [] {
        return platform::QtDesktop().writeSetting(kApplication, "FILES", "LNG", "/x/Lang/English.lng").ok() ? 1 : 0;
    });
    ::close(held);
    ASSERT_TRUE(refused.has_value()) << "a held lock makes the write wait";
    EXPECT_EQ(*refused, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "Pelmar Free/Pelmar Free.conf"));
}

namespace {

using platform::InstanceLock;
constexpr const char* kLockName = "pelmar-free.lock";

int lockAnswer(const std::filesystem::path& folder)
{
    return static_cast<int>(platform::QtDesktop(folder.string()).acquireInstanceLock(kApplication));
}

} // namespace

// Only a copy that runs ends the start: a lock that cannot be made, for whatever reason,
// is told apart from one that is held, and nothing at its name makes the question wait.
TEST(QtDesktop, ALockThatCannotBeMadeIsToldApartFromOneThatIsHeld)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / kLockName).c_str(), 0600), 0);
    const auto fifo = testsupport::inChildWithin(testsupport::kHangLimit, [&] { return lockAnswer(folder.path()); });
    ASSERT_TRUE(fifo.has_value()) << "a FIFO as the lock hangs the start";
    EXPECT_EQ(*fifo, static_cast<int>(InstanceLock::Unavailable));

    TempFolder notAFolder;
    writeBytes(notAFolder / "file", "");
    EXPECT_EQ(lockAnswer(notAFolder / "file"), static_cast<int>(InstanceLock::Unavailable));
}

namespace {

// One round of racing starts over the lock a copy killed with SIGKILL left: `starts`
// children wait at a gate, ask for the lock together and keep what they got until all have
// answered. The answers, counted by kind.
std::map<InstanceLock, int> raceAfterAKill(const std::filesystem::path& folder, int starts)
{
    const pid_t killed = ::fork();
    if (killed == 0) {
        static platform::QtDesktop holder(folder.string());
        holder.acquireInstanceLock(kApplication);
        ::pause();
        ::_exit(0);
    }
    while (!std::filesystem::exists(folder / kLockName) || std::filesystem::file_size(folder / kLockName) == 0)
        ::usleep(1000);
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);

    int gate[2], answers[2], end[2];
    EXPECT_EQ(::pipe(gate) | ::pipe(answers) | ::pipe(end), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < starts; ++i) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            ::close(end[1]);
            char byte = 0;
            const bool opened = ::read(gate[0], &byte, 1) >= 0; // 0 bytes: the gate opened
            platform::QtDesktop desktop(folder.string());
            byte = static_cast<char>(desktop.acquireInstanceLock(kApplication));
            const bool told = ::write(answers[1], &byte, 1) == 1;
            const bool ended = ::read(end[0], &byte, 1) >= 0;
            ::_exit(opened && told && ended ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]); // opens the gate for all at once
    ::close(answers[1]);
    std::map<InstanceLock, int> counts;
    char byte = 0;
    for (int i = 0; i < starts && ::read(answers[0], &byte, 1) == 1; ++i)
        ++counts[static_cast<InstanceLock>(byte)];
    ::close(end[1]);
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);
    ::close(answers[0]);
    ::close(end[0]);
    return counts;
}

} // namespace

// Copies started together after a crash: exactly one starts, the others find it held, and
// none starts without the lock. (bench/racing-starts.sh runs more rounds.)
TEST(QtDesktop, OfCopiesStartedTogetherAfterAKillExactlyOneHoldsTheLock)
{
    const char* asked = std::getenv("PELMAR_RACE_ROUNDS");
    const int rounds = asked ? std::atoi(asked) : 5;
    constexpr int kStarts = 20;
    TempFolder folder;
    for (int round = 0; round < rounds; ++round) {
        const auto counts = raceAfterAKill(folder.path(), kStarts);
        const auto count = [&](InstanceLock answer) { return counts.count(answer) ? counts.at(answer) : 0; };
        EXPECT_EQ(count(InstanceLock::Acquired), 1) << "round " << round;
        EXPECT_EQ(count(InstanceLock::HeldElsewhere), kStarts - 1) << "round " << round;
    }
}

TEST(QtDesktop, AReadOnlyLockFolderStartsTheProgramUnlessACopyRuns)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to drop to another user, whom a folder's mode binds";
    TempFolder folder;
    ::chmod(folder.path().c_str(), 0755); // nobody may read it, not write it
    const auto empty = testsupport::asNobodyWithin(testsupport::kHangLimit, [&] { return lockAnswer(folder.path()); });
    EXPECT_EQ(empty, static_cast<int>(InstanceLock::Unavailable));

    // A lock left by a process that died, which nobody may remove.
    ASSERT_EQ(testsupport::inChild([&] {
        static platform::QtDesktop dying(folder.path().string());
        return dying.acquireInstanceLock(kApplication) == InstanceLock::Acquired ? 0 : 1;
    }), 0);
    ASSERT_TRUE(std::filesystem::exists(folder / kLockName));
    const auto stale = testsupport::asNobodyWithin(testsupport::kHangLimit, [&] { return lockAnswer(folder.path()); });
    EXPECT_EQ(stale, static_cast<int>(InstanceLock::Unavailable));

    // A lock held by a copy that runs: the user's own ends the start, another user's never.
    std::filesystem::remove(folder / kLockName);
    platform::QtDesktop running(folder.path().string());
    ASSERT_EQ(running.acquireInstanceLock(kApplication), InstanceLock::Acquired);
    const auto held = testsupport::inChildWithin(testsupport::kHangLimit, [&] { return lockAnswer(folder.path()); });
    EXPECT_EQ(held, static_cast<int>(InstanceLock::HeldElsewhere));
    const auto others = testsupport::asNobodyWithin(testsupport::kHangLimit, [&] { return lockAnswer(folder.path()); });
    EXPECT_EQ(others, static_cast<int>(InstanceLock::Unavailable));
}

namespace {

// The environment of a start without XDG_RUNTIME_DIR, the temporary folder in `temp`.
class NoRuntimeFolder {
public:
    explicit NoRuntimeFolder(const std::filesystem::path& temp)
    {
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"})
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
        ::unsetenv("XDG_RUNTIME_DIR");
        ::setenv("TMPDIR", temp.c_str(), 1);
    }
    ~NoRuntimeFolder()
    {
        ::unsetenv("TMPDIR");
        for (const auto& [name, value] : m_saved)
            ::setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// A live process's lock, as QLockFile writes it, made by `owner`.
void plantLock(const std::filesystem::path& file, unsigned owner)
{
    writeBytes(file, "1\npelmar-free\n" + QSysInfo::machineHostName().toStdString() + "\n");
    ASSERT_EQ(::chown(file.c_str(), owner, owner), 0);
}

} // namespace

TEST(QtDesktop, WithoutARuntimeFolderAnotherUsersPlantedLockNeverStopsTheStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make files of another user";
    TempFolder temp;
    ::chmod(temp.path().c_str(), 01777);
    NoRuntimeFolder environment(temp.path());
    const std::string uid = std::to_string(::geteuid());
    // What Qt would use: a runtime folder "runtime-<user>", then the temporary folder itself.
    std::filesystem::create_directory(temp / "runtime-root");
    ASSERT_EQ(::chown((temp / "runtime-root").c_str(), 65534, 65534), 0);
    plantLock(temp / "runtime-root" / kLockName, 65534);
    plantLock(temp / kLockName, 65534);
    {
        platform::QtDesktop desktop;
        EXPECT_EQ(desktop.acquireInstanceLock(kApplication), InstanceLock::Acquired);
        struct stat st {};
        ASSERT_EQ(::lstat((temp / ("pelmar-free-" + uid)).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_TRUE(std::filesystem::exists(temp / ("pelmar-free-" + uid) / kLockName));
    }
    // The private folder made first by another user: refused, and the program starts.
    std::filesystem::remove_all(temp / ("pelmar-free-" + uid));
    std::filesystem::create_directory(temp / ("pelmar-free-" + uid));
    plantLock(temp / ("pelmar-free-" + uid) / kLockName, 65534);
    ASSERT_EQ(::chown((temp / ("pelmar-free-" + uid)).c_str(), 65534, 65534), 0);
    EXPECT_EQ(platform::QtDesktop().acquireInstanceLock(kApplication), InstanceLock::Unavailable);
    // The user's own folder left open to others is narrowed first.
    std::filesystem::remove_all(temp / ("pelmar-free-" + uid));
    std::filesystem::create_directory(temp / ("pelmar-free-" + uid));
    ::chmod((temp / ("pelmar-free-" + uid)).c_str(), 0777);
    EXPECT_EQ(platform::QtDesktop().acquireInstanceLock(kApplication), InstanceLock::Acquired);
    struct stat st {};
    ASSERT_EQ(::lstat((temp / ("pelmar-free-" + uid)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// A second start asks the holder of the lock, through the socket beside it, to bring its
// window forward, with the activation token its own start was given.
TEST(QtDesktop, ASecondStartAsksTheHolderToShowItsWindowWithItsActivationToken)
{
    int argc = 1;
    char name[] = "qt_desktop_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    TempFolder folder;
    platform::QtDesktop running(folder.path().string());
    ASSERT_EQ(running.acquireInstanceLock(kApplication), InstanceLock::Acquired);
    std::vector<std::string> requests;
    running.onShowRequested([&](const std::string& activation) { requests.push_back(activation); });

    platform::QtDesktop second(folder.path().string());
    ASSERT_EQ(second.acquireInstanceLock(kApplication), InstanceLock::HeldElsewhere);
    for (const char* token : {"sway-token-42", ""}) {
        qputenv("XDG_ACTIVATION_TOKEN", token);
        EXPECT_TRUE(second.askHolderToShow(kApplication));
        const QDeadlineTimer deadline(5000);
        while (requests.empty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(requests, std::vector<std::string>{token});
        requests.clear();
    }
    qunsetenv("XDG_ACTIVATION_TOKEN");

    // No holder listening: nobody is asked.
    TempFolder empty;
    EXPECT_FALSE(platform::QtDesktop(empty.path().string()).askHolderToShow(kApplication));
}

// A request brings the window forward whatever it carries; only a token of printable ASCII
// of a sane length is handed on.
TEST(QtDesktop, OnlyASaneActivationTokenIsHandedOn)
{
    const struct { QByteArray request; std::string activation; } rows[] = {
        {"show\nabc_DEF-1.2:3/4=\n", "abc_DEF-1.2:3/4="},
        {"show\n\n", ""},
        {"show\n" + QByteArray(257, 'a') + "\n", ""},
        {"show\n" + QByteArray(256, 'a') + "\n", std::string(256, 'a')},
        {"show\nab cd\n", ""},
        {"show\nab\x1b[2Jcd\n", ""},
        {"show\n\xc3\xa9t\xc3\xa9\n", ""},
        {"shown\nabc\n", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::QtDesktop::activationFromRequest(row.request), row.activation) << row.request.constData();
}
