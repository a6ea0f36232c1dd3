#include "LanguageFolders.h"

#include "runtime/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lang {

namespace {

constexpr QFile::Permissions kPrivateFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QStringList languageFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// A write goes through a temporary file and a rename: the folder itself must be writable.
// A missing folder is no reason to move: the program's files are incomplete, and the master
// is not written, as before.
bool readOnlyFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && !info.isWritable();
}

// Makes the folder and the missing ones above it private to the user, as the XDG rules ask.
void makePrivateFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return;
    makePrivateFolder(QFileInfo(folder).path());
    QDir().mkdir(folder, kPrivateFolder);
}

} // namespace

QString LanguageFolders::master() const
{
    return (user.isEmpty() ? shipped : user) + QStringLiteral("/Francais.lng");
}

QStringList LanguageFolders::names() const
{
    QStringList all = languageFiles(shipped);
    if (user.isEmpty())
        return all;
    for (const QString& name : languageFiles(user))
        if (!all.contains(name))
            all.append(name);
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return all;
}

QString LanguageFolders::pathOf(const QString& name) const
{
    if (!user.isEmpty() && !name.isEmpty()) {
        const QString own = user + QLatin1Char('/') + name;
        if (QFileInfo(own).isFile())
            return own;
    }
    return shipped + QLatin1Char('/') + name;
}

LanguageFolders languageFolders(const QString& programFolder, bool installed, const QString& userFolder,
                                const std::function<bool(const QString&)>& readOnly)
{
    LanguageFolders folders{programFolder + QStringLiteral("/Lang"), {}};
    if (installed || readOnly(folders.shipped))
        folders.user = userFolder;
    return folders;
}

LanguageFolders languageFolders(const QString& programFolder)
{
    const runtime::ProgramFolder& running = runtime::programFolder();
    const bool installed = running.installed && QDir(programFolder) == QDir(running.path);
    LanguageFolders folders = languageFolders(programFolder, installed, runtime::userDataFolder() + QStringLiteral("/Lang"),
                                              readOnlyFolder);
    if (!folders.user.isEmpty())
        makePrivateFolder(folders.user);
    return folders;
}

} // namespace lang
