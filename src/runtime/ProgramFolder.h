#pragma once

#include <QString>

namespace runtime {

// The program folder, where Lang/ and Help/ are: beside the executable when a "Lang" folder
// is there (the build folder, or a copy of it); otherwise, for an installed program, the
// data folder at `installedRelative` from the executable's folder when it exists
// (share/pelmar-free beside bin/). Failing both, the executable's folder.
struct ProgramFolder {
    QString path;
    bool installed = false; // an install's data folder: shared by every user, never written
};

ProgramFolder locateProgramFolder(const QString& executableFolder, const QString& installedRelative);

// The running program's, located once.
const ProgramFolder& programFolder();

// The user's data folder for the program: $XDG_DATA_HOME/pelmar-free, or
// ~/.local/share/pelmar-free when that is unset or not absolute.
QString userDataFolder();

} // namespace runtime
