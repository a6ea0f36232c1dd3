/*
 * Picks the folder of the program's data by testing which directories exist, and derives the
 * user's folder from the environment.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace runtime {

ProgramFolder locateProgramFolder(const QString& executableFolder, const QString& installedRelative)
{
    if (QFileInfo(executableFolder + QStringLiteral("/Lang")).isDir())
        return {executableFolder, false};
    // cleanPath folds any ".." away, so /usr/bin with ../share/x is tested as /usr/share/x.
    const QString installed = QDir::cleanPath(executableFolder + QLatin1Char('/') + installedRelative);
    if (QFileInfo(installed).isDir())
        return {installed, true};
    return {executableFolder, false};
}

const ProgramFolder& programFolder()
{
    // Evaluated at the first call, which must come after the QCoreApplication is made, as
    // applicationDirPath needs it.
    static const ProgramFolder located = locateProgramFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral(PELMAR_INSTALLED_DATA_DIR));
    return located;
}

QString userDataFolder()
{
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as an empty string, which is not absolute either.
    const QString base = QDir::isAbsolutePath(configured) ? configured
                                                          : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base) + QStringLiteral("/pelmar-free");
}

} // namespace runtime
