#include "QtDesktop.h"

#include "platform/file/FileAccess.h"
#include "platform/xdg/DesktopFiles.h"
#include "text/Lines.h"
#include "text/Utf8.h"

#ifndef _WIN32
#include "platform/file/linux/Ownership.h"
#endif

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QLockFile>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPalette>
#include <QProcess>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

#ifdef Q_OS_UNIX
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcDesktop, "pelmar.desktop", QtInfoMsg)

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

#ifndef Q_OS_WIN
// The settings this program writes are a few lines; a larger file is none of its own.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Whether the bytes read as settings Qt writes: UTF-8 lines of "[section]", "key=value",
// comments and blanks. Anything else (UTF-16, random bytes) Qt reads as junk keys, which a
// write would put back into the file.
bool isSettingsText(std::string_view bytes)
{
    if (!text::isValidUtf8(bytes))
        return false;
    while (!bytes.empty()) {
        std::string_view line = text::takeLine(bytes);
        if (std::any_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < ' ' && c != '\t' && c != '\r'; }))
            return false;
        line = text::trim(line, " \t\r");
        const bool section = line.size() >= 2 && line.front() == '[' && line.back() == ']';
        const bool entry = line.find('=') != std::string_view::npos && line.front() != '=';
        if (!line.empty() && !section && !entry && line.front() != ';' && line.front() != '#')
            return false;
    }
    return true;
}

// A settings file that is not the program's own is kept aside under a dated name, once, for
// its owner to look at: it is never read, nor written over.
bool putAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // link then unlink: a file already at the dated name is never replaced.
    if (::link(path.toLocal8Bit().constData(), aside.toLocal8Bit().constData()) != 0
        || ::unlink(path.toLocal8Bit().constData()) != 0) {
        qCWarning(lcDesktop) << path << "is not a settings file of this program and cannot be put aside:"
                             << std::strerror(errno);
        return false;
    }
    qCWarning(lcDesktop) << path << "is not a settings file of this program: it is kept as" << aside
                         << "and new settings are begun";
    return true;
}
#endif

// What a use of the settings does with a file that is not the program's own.
enum class Foreign { LeaveAlone, PutAside };

// The settings of an application, as QSettings(application, application) keeps them, or
// null when they cannot be opened safely. Where they are a file, Qt opens it by name (and
// its lock beside it): a FIFO there would make it wait for good and a device read without
// end, so only nothing or a regular file is handed to Qt, and only that file (no system-wide
// ones beside it). A file that cannot be read, or that is not settings text, is never handed
// to Qt: reads give their defaults, and a write puts the foreign file aside first.
std::unique_ptr<QSettings> openSettings(const std::string& application, Foreign foreign)
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(qs(application), qs(application)); // the registry
#else
    const QString path = QtDesktop::settingsFile(application);
    for (const QString& name : {path, path + QStringLiteral(".lock")}) {
        if (!file::isAbsentOrRegularFile(name.toStdString())) {
            qCDebug(lcDesktop) << name << "is not a regular file: the settings are left alone";
            return nullptr;
        }
    }
    const file::FileRead read = file::readRegularFile(path.toStdString(), kMaxSettingsBytes);
    if (read.status != file::ReadStatus::Ok && read.status != file::ReadStatus::Missing) {
        qCDebug(lcDesktop) << path << "cannot be read: the settings are left alone";
        return nullptr;
    }
    if (read.status == file::ReadStatus::Ok && (read.truncated || !isSettingsText(read.bytes))
        && (foreign == Foreign::LeaveAlone || !putAside(path)))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
#endif
}

#ifdef Q_OS_UNIX
// How long a write waits for a settings lock another copy holds: Qt holds it only while it
// writes the file, a few milliseconds.
constexpr auto kSettingsLockWait = std::chrono::milliseconds(1000);

// Whether the settings lock at `path` is free for Qt to take. Qt's own wait (QLockFile) lasts
// while a lock is younger than 30 s, whoever made it: an empty file, or one left by a copy
// killed a moment ago, would hold the window that long. A live holder keeps its lock under
// flock(), which the kernel drops when it dies: a lock nobody holds so is removed at once;
// one held is waited for, kSettingsLockWait at most.
bool settingsLockFree(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + kSettingsLockWait;
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Removed only if it is still the file tested (another copy may have replaced it).
            struct stat named {};
            const bool same = ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev
                              && named.st_ino == opened.st_ino;
            const bool removed = !same || ::unlink(path.c_str()) == 0 || errno == ENOENT;
            ::close(fd);
            if (!removed)
                return false;
            qCDebug(lcDesktop) << path.c_str() << "had no holder and was removed";
        } else {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Something that makes the lock again and again, held or not, is given up on too.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}
#endif

// The one-instance lock's folder: the user's runtime folder when it is the user's own and
// private, else a folder "pelmar-free-<uid>" of the user's own in the temporary folder, made
// 0700. Null when that belongs to someone else: whoever could write where the lock goes
// could hold it and keep the program from starting. (Qt's own choice without a runtime
// folder is a folder "runtime-<user>" that another user may make first, and then the
// shared temporary folder itself.)
QString ownLockFolder()
{
#ifdef Q_OS_UNIX
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && file::isOwnFolder(runtime.toStdString(), true))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/pelmar-free-") + QString::number(::geteuid());
    if (!file::makeOwnPrivateFolder(own.toStdString())) {
        qCDebug(lcDesktop) << own << "belongs to another user: no lock is made";
        return {};
    }
    return own;
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
#endif
}

} // namespace

QtDesktop::QtDesktop(std::string lockFolder) : m_lockFolder(std::move(lockFolder)) {}
QtDesktop::~QtDesktop()
{
#ifdef Q_OS_UNIX
    if (m_instanceLockFd >= 0)
        ::close(m_instanceLockFd);
#endif
}

QString QtDesktop::settingsFile(const std::string& application)
{
    const QString name = qs(application);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + name + '/' + name
        + QStringLiteral(".conf");
}

std::string QtDesktop::readSetting(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& defaultValue)
{
    const auto settings = openSettings(application, Foreign::LeaveAlone);
    if (!settings)
        return defaultValue;
    return settings->value(qs(section) + '/' + qs(key), qs(defaultValue)).toString().toStdString();
}

DesktopOutcome QtDesktop::writeSetting(const std::string& application, const std::string& section,
                                       const std::string& key, const std::string& value)
{
    const auto settings = openSettings(application, Foreign::PutAside);
    if (!settings)
        return {DesktopOutcome::Status::Unreadable, settingsFile(application).toStdString(), "not a regular file"};
#ifdef Q_OS_UNIX
    if (!settingsLockFree(settings->fileName().toStdString() + ".lock"))
        return {DesktopOutcome::Status::NotWritable, settings->fileName().toStdString(),
                "its lock is held by another copy, or cannot be removed"};
#endif
    settings->setValue(qs(section) + '/' + qs(key), qs(value));
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return {DesktopOutcome::Status::NotWritable, settings->fileName().toStdString(),
                "QSettings status " + std::to_string(settings->status())};
    return {};
}

// The socket goes first: closing it removes its name, which the next holder's own may have
// by then.
void QtDesktop::releaseInstanceLock()
{
    m_showServer.reset();
    m_instanceLock.reset();
#ifdef Q_OS_UNIX
    if (m_instanceLockFd >= 0) {
        ::close(m_instanceLockFd); // the kernel drops the lock with the last descriptor
        m_instanceLockFd = -1;
    }
#endif
}

// The lock's and its socket's place; empty where the program has no folder of its own.
QString QtDesktop::instancePath(const std::string& application, const char* suffix) const
{
    const QString folder = m_lockFolder.empty() ? ownLockFolder() : qs(m_lockFolder);
    if (folder.isEmpty())
        return {};
    QString name = qs(application).toLower();
    name.replace(' ', '-');
    return folder + '/' + name + QLatin1String(suffix);
}

InstanceLock QtDesktop::acquireInstanceLock(const std::string& application)
{
    if (m_instanceLock || m_instanceLockFd >= 0)
        return InstanceLock::Acquired;
    const QString path = instancePath(application, ".lock");
    if (path.isEmpty())
        return InstanceLock::Unavailable;
    // A FIFO or a device at the name is never opened: it would make the start wait.
    if (!file::isAbsentOrRegularFile(path.toStdString())) {
        qCDebug(lcDesktop) << path << "is not a regular file: no lock can be made there";
        return InstanceLock::Unavailable;
    }
#ifdef Q_OS_UNIX
    // A lock on the open file, which the kernel drops when its holder dies: of copies that
    // start together exactly one gets it, whatever an earlier copy left at the name, and
    // nothing is ever removed (which would let two copies each lock a file of their own).
    const std::string file = path.toStdString();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) // a lock left in a folder no longer writable
        fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcDesktop) << path << "cannot be made:" << std::strerror(errno);
        return InstanceLock::Unavailable;
    }
    struct stat opened {};
    // Only the user's own copy ends the start: a lock another user made is not theirs to hold.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
        qCDebug(lcDesktop) << path << "is not a file of this user's: no lock is made there";
        ::close(fd);
        return InstanceLock::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return InstanceLock::HeldElsewhere;
        qCDebug(lcDesktop) << path << "cannot be locked:" << std::strerror(error);
        return InstanceLock::Unavailable;
    }
    // The holder's process, as QLockFile writes it, for whoever looks.
    const std::string holder =
        std::to_string(::getpid()) + "\n" + qs(application).toLower().replace(' ', '-').toStdString() + "\n" + QSysInfo::machineHostName().toStdString() + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.data(), holder.size(), 0) < 0)
        qCDebug(lcDesktop) << path << "holds no process number:" << std::strerror(errno);
    m_instanceLockFd = fd;
    listenForShowRequests(application);
    return InstanceLock::Acquired;
#else
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    if (lock->tryLock(0)) {
        m_instanceLock = std::move(lock);
        listenForShowRequests(application);
        return InstanceLock::Acquired;
    }
    if (lock->error() != QLockFile::LockFailedError) {
        qCDebug(lcDesktop) << path << "cannot be made, error" << lock->error();
        return InstanceLock::Unavailable;
    }
    return InstanceLock::HeldElsewhere;
#endif
}

namespace {

constexpr int kRequestTimeoutMs = 1000;
constexpr qsizetype kMaxActivation = 256;
const QByteArray kShowRequest = QByteArrayLiteral("show\n");
const qsizetype kMaxRequest = kShowRequest.size() + kMaxActivation + 1;

} // namespace

std::string QtDesktop::activationFromRequest(const QByteArray& request)
{
    if (!request.startsWith(kShowRequest))
        return {};
    const QByteArray token = request.mid(kShowRequest.size()).split('\n').value(0);
    if (token.size() > kMaxActivation)
        return {};
    for (const char c : token)
        if (c <= ' ' || c > '~')
            return {};
    return token.toStdString();
}

namespace {

// The socket's name as an address; false when the path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

} // namespace

// The holder of the lock listens beside it; a socket left by a copy that died is replaced.
// Plain sockets under the event loop's watch: the network library is not loaded for them.
void QtDesktop::listenForShowRequests(const std::string& application)
{
    if (!QCoreApplication::instance())
        return;
    const QString path = instancePath(application, ".socket");
    sockaddr_un address;
    if (path.isEmpty() || !socketAddress(path, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, 16) != 0) {
        qCDebug(lcDesktop) << path << "cannot be listened on:" << std::strerror(errno);
        ::close(fd);
        return;
    }
    auto server = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    // Closing the socket removes its name, as the end of a listener does.
    QObject::connect(server.get(), &QObject::destroyed, [fd, name = QByteArray(address.sun_path)] {
        ::close(fd);
        ::unlink(name.constData());
    });
    QObject::connect(server.get(), &QSocketNotifier::activated, server.get(), [this, fd, raw = server.get()] {
        int peer;
        while ((peer = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0)
            readShowRequest(peer, raw);
    });
    m_showServer = std::move(server);
}

// One peer's request, read as it comes; the peer is let go once it is whole (at its second
// line break, or once it is too long to be one) or when the peer leaves before that.
void QtDesktop::readShowRequest(int peer, QObject* server)
{
    auto* watch = new QSocketNotifier(peer, QSocketNotifier::Read, server);
    QObject::connect(watch, &QObject::destroyed, [peer] { ::close(peer); });
    auto request = std::make_shared<QByteArray>();
    QObject::connect(watch, &QSocketNotifier::activated, watch, [this, watch, peer, request] {
        char buffer[512];
        const ssize_t got = ::read(peer, buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got > 0)
            request->append(buffer, std::min<qsizetype>(got, kMaxRequest - request->size()));
        const bool whole = request->count('\n') >= 2 || request->size() >= kMaxRequest;
        if (got > 0 && !whole)
            return;
        watch->setEnabled(false);
        watch->deleteLater();
        if (whole && request->startsWith(kShowRequest) && m_show)
            m_show(activationFromRequest(*request));
    });
}

void QtDesktop::onShowRequested(std::function<void(const std::string& activation)> show)
{
    m_show = std::move(show);
}

bool QtDesktop::askHolderToShow(const std::string& application)
{
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    if (token.isEmpty())
        token = qgetenv("DESKTOP_STARTUP_ID");
    const QString path = instancePath(application, ".socket");
    sockaddr_un address;
    if (path.isEmpty() || !socketAddress(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The send timeout bounds the connection too, when the holder's queue is full.
    const timeval limit{kRequestTimeoutMs / 1000, (kRequestTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const QByteArray request = kShowRequest + token.left(kMaxActivation) + '\n';
    bool sent = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    for (qsizetype done = 0; sent && done < request.size();) {
        const ssize_t n = ::send(fd, request.constData() + done, std::size_t(request.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        sent = n > 0;
        done += sent ? n : 0;
    }
    ::close(fd);
    return sent;
}

std::string QtDesktop::localHostName()
{
    return QSysInfo::machineHostName().toStdString();
}

// The first IPv4 address of an interface that is up, loopbacks left out.
std::string QtDesktop::localHostAddress()
{
    std::string found = "127.0.0.1";
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || !(entry->ifa_flags & IFF_UP)
            || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const in_addr ip = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        char text[INET_ADDRSTRLEN];
        if (ntohl(ip.s_addr) >> 24 != 127 && ::inet_ntop(AF_INET, &ip, text, sizeof text)) {
            found = text;
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

std::uint32_t QtDesktop::sysColor(int index)
{
    // Windows COLOR_* index -> the palette role that plays the same part.
    static constexpr QPalette::ColorRole kRoles[] = {
        QPalette::Mid,             // 0 scroll bar
        QPalette::Dark,            // 1 desktop
        QPalette::Highlight,       // 2 active caption
        QPalette::Mid,             // 3 inactive caption
        QPalette::Window,          // 4 menu
        QPalette::Base,            // 5 window
        QPalette::Shadow,          // 6 window frame
        QPalette::WindowText,      // 7 menu text
        QPalette::WindowText,      // 8 window text
        QPalette::HighlightedText, // 9 caption text
        QPalette::Window,          // 10 active border
        QPalette::Window,          // 11 inactive border
        QPalette::Mid,             // 12 application workspace
        QPalette::Highlight,       // 13 highlight
        QPalette::HighlightedText, // 14 highlighted text
        QPalette::Button,          // 15 3-D face
        QPalette::Dark,            // 16 3-D shadow
        QPalette::PlaceholderText, // 17 grey text
        QPalette::ButtonText,      // 18 button text
        QPalette::Light,           // 19 inactive caption text
        QPalette::Light,           // 20 3-D highlight
        QPalette::Shadow,          // 21 3-D dark shadow
        QPalette::Midlight,        // 22 3-D light
        QPalette::ToolTipText,     // 23 tool-tip text
        QPalette::ToolTipBase,     // 24 tool-tip background
        QPalette::Button,          // 25 (unused by Windows)
        QPalette::Link,            // 26 hot-tracked item
        QPalette::Highlight,       // 27 active caption gradient
        QPalette::Mid,             // 28 inactive caption gradient
        QPalette::Highlight,       // 29 menu highlight
        QPalette::Window,          // 30 menu bar
    };
    static_assert(std::size(kRoles) == kSysColorCount);
    if (index < 0 || index >= kSysColorCount)
        return 0;
    const QColor c = QGuiApplication::palette().color(QPalette::Active, kRoles[index]);
    return std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
}

bool QtDesktop::shellOpen(const std::string& target)
{
    const QString text = qs(target);
    const QUrl url = QDir::isAbsolutePath(text) ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(url);
}

bool QtDesktop::canOpen(const std::string& target)
{
    constexpr int kQueryTimeoutMs = 2000;
    const QString text = qs(target);
    QString type;
    if (QDir::isAbsolutePath(text)) {
        // A FIFO or a device would stall whatever program opened it; its name alone says
        // the kind, so the file is never read here.
        if (!file::isRegularFile(target))
            return false;
        type = QMimeDatabase().mimeTypeForFile(text, QMimeDatabase::MatchExtension).name();
    } else {
        const QString scheme = QUrl(text).scheme();
        if (scheme.isEmpty())
            return false;
        type = QStringLiteral("x-scheme-handler/") + scheme;
    }
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        query.waitForFinished(kQueryTimeoutMs);
        return false;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

namespace {

// $XDG_CONFIG_HOME/autostart and $XDG_DATA_HOME, with their defaults under the home folder.
std::filesystem::path autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() + "/autostart";
}

std::filesystem::path dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

} // namespace

DesktopOutcome QtDesktop::setLaunchAtLogin(bool launch, const std::string& application, const std::string& program)
{
    return xdg::setAutostart(autostartFolder(), launch, application, program);
}

bool QtDesktop::hasClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::clipboard();
}

bool QtDesktop::clearClipboard()
{
    if (!hasClipboard())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    bool empty = true;
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        // clear() alone does nothing while another program owns the selection: taking it
        // with no data first, then giving it up, leaves it with no owner and no data.
        clipboard->setMimeData(new QMimeData, mode);
        clipboard->clear(mode);
        const QMimeData* left = clipboard->mimeData(mode);
        empty = empty && (!left || left->formats().isEmpty());
    }
    return empty;
}

DesktopOutcome QtDesktop::checkRecentDocuments()
{
    return xdg::checkRecentList(dataFolder());
}

DesktopOutcome QtDesktop::clearRecentDocuments()
{
    return xdg::clearRecentList(dataFolder());
}

std::unique_ptr<Desktop> createNativeDesktop()
{
    return std::make_unique<QtDesktop>();
}

} // namespace platform
