// The peak memory of reading a language file as large as a file is read (4 MiB), for each
// shape a hostile or broken file may take: blank lines, one short key per line, one huge
// line, and a plain file of sections and keys repeated to that size. Each shape is read in
// a process of its own; prints the peak it adds to the process, and that as a multiple of
// the file's size.
#include "lang/ProfileStore.h"

#include "ProcStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kBytes = lang::ProfileStore::kMaxFileBytes;

std::string repeated(const std::string& piece)
{
    std::string bytes;
    bytes.reserve(kBytes);
    while (bytes.size() + piece.size() <= kBytes)
        bytes += piece;
    return bytes;
}

// Reads the file in a child, whose peak starts from what it holds before the read.
void measure(const char* shape, const fs::path& file)
{
    const double mib = double(fs::file_size(file)) / (1 << 20);
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = bench::statusKilobytes("VmRSS:");
        bench::resetPeak();
        lang::ProfileStore store;
        const lang::ProfileStore::Snapshot read = store.load(file);
        const long peak = bench::statusKilobytes("VmHWM:") - before;
        std::printf("%-28s %6.2f MiB file  peak +%7.1f MiB  (%4.1f x the file)  %s\n", shape, mib, peak / 1024.0,
                    peak / 1024.0 / mib, read.status == lang::ProfileStore::Status::Ok ? "read" : "not read");
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

int main()
{
    const fs::path folder = fs::temp_directory_path() / ("bench-lang-parse-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const struct {
        const char* shape;
        std::string bytes;
    } shapes[] = {
        {"blank lines", std::string(kBytes, '\n')},
        {"blank lines of CR LF", repeated("\r\n")},
        {"blank and key lines", repeated("k\n\n")},
        {"one key per line", repeated("k\n")},
        {"one key=value per line", repeated("k=v\n")},
        {"one section per line", repeated("[s]\n")},
        {"one huge line", "[Texts]\r\nMemoryFree=" + std::string(kBytes - 22, 'x') + "\r\n"},
        {"a language file repeated", repeated("[frmEssaiMemCpu]\r\nLabel8.Caption=RAM Totale\r\n"
                                              "Label9.ToolTipText=La m\xe9moire utilis\xe9" "e\r\n\r\n")},
    };
    for (const auto& [shape, bytes] : shapes) {
        std::ofstream(folder / "shape.lng", std::ios::binary | std::ios::trunc) << bytes;
        measure(shape, folder / "shape.lng");
    }
    fs::remove_all(folder);
    return 0;
}
