#pragma once

// The program folder and the user's data folder, as UTF-8 paths.

#include <string>

namespace runtime {

// The program folder, where Lang/ and Help/ are: beside the executable when a "Lang" folder
// is there (the build folder, or a copy of it); otherwise, for an installed program, the
// data folder at `installedRelative` from the executable's folder when it exists
// (share/pelmar-free beside bin/). Failing both, the executable's folder.
struct ProgramFolder {
    std::string path;
    bool installed = false; // an install's data folder: shared by every user, never written
};

ProgramFolder locateProgramFolder(const std::string& executableFolder, const std::string& installedRelative);

// The running program's, located once from the executable's folder (executableFolder()).
const ProgramFolder& programFolder();

// The folder of the running executable, as the system gives it: /proc/self/exe on Linux,
// GetModuleFileNameW on Windows.
std::string executableFolder();

// The user's data folder for the program. Linux: $XDG_DATA_HOME/pelmar-free, or
// ~/.local/share/pelmar-free when that is unset or not absolute. Windows: the roaming
// application data folder (%APPDATA%) + "/pelmar-free".
std::string userDataFolder();

// `path` with "." and ".." resolved and doubled or trailing separators dropped.
std::string cleanPath(const std::string& path);

} // namespace runtime
