// The peak memory of reading a language file as large as one is read (4 MiB) and a hive
// file as large (64 MiB), for each shape a hostile or broken file may take: blank lines,
// one short key per line, one huge line, and a plain file repeated to that size. Each shape
// is read in a process of its own; prints the peak it adds to the process, and that as a
// multiple of the file's size.
#include "lang/ProfileStore.h"
#include "platform/file/FileAccess.h"
#include "platform/registry/RegFileFormat.h"

#include "ProcStatus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kLangBytes = lang::ProfileStore::kMaxFileBytes;
constexpr std::size_t kHiveBytes = 64 << 20; // what a hive file is read as far as

std::string repeated(std::size_t size, const std::function<std::string(std::size_t)>& piece)
{
    std::string bytes;
    bytes.reserve(size);
    for (std::size_t n = 0;; ++n) {
        const std::string next = piece(n);
        if (bytes.size() + next.size() > size)
            return bytes;
        bytes += next;
    }
}

std::string repeated(std::size_t size, const std::string& piece)
{
    return repeated(size, [&](std::size_t) { return piece; });
}

// Reads the file in a child, whose peak starts from what it holds before the read.
void measure(const char* shape, const fs::path& file, const std::function<bool(const fs::path&)>& read)
{
    const double mib = double(fs::file_size(file)) / (1 << 20);
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        const long before = bench::statusKilobytes("VmRSS:");
        bench::resetPeak();
        const bool whole = read(file);
        const long peak = bench::statusKilobytes("VmHWM:") - before;
        std::printf("%-30s %6.2f MiB file  peak +%7.1f MiB  (%4.1f x the file)  %s\n", shape, mib, peak / 1024.0,
                    peak / 1024.0 / mib, whole ? "read" : "not read whole");
        std::fflush(stdout);
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

bool readLanguageFile(const fs::path& file)
{
    lang::ProfileStore store;
    return store.load(file).status == lang::ProfileStore::Status::Ok;
}

bool readHiveFile(const fs::path& file)
{
    const platform::file::FileRead read = platform::file::readRegularFile(file, kHiveBytes);
    return !read.truncated && platform::registry::parseHive(read.bytes, "HKEY_CURRENT_USER").intact();
}

} // namespace

int main()
{
    const fs::path folder = fs::temp_directory_path() / ("bench-parse-peak-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    const struct {
        const char* shape;
        std::string bytes;
        bool (*read)(const fs::path&);
    } shapes[] = {
        {"lang: blank lines", std::string(kLangBytes, '\n'), readLanguageFile},
        {"lang: blank lines of CR LF", repeated(kLangBytes, "\r\n"), readLanguageFile},
        {"lang: blank and key lines", repeated(kLangBytes, "k\n\n"), readLanguageFile},
        {"lang: one key per line", repeated(kLangBytes, "k\n"), readLanguageFile},
        {"lang: one key=value per line", repeated(kLangBytes, "k=v\n"), readLanguageFile},
        {"lang: one section per line", repeated(kLangBytes, "[s]\n"), readLanguageFile},
        {"lang: one huge line", "[Texts]\r\nMemoryFree=" + std::string(kLangBytes - 22, 'x') + "\r\n", readLanguageFile},
        {"lang: a language file repeated",
         repeated(kLangBytes, "[frmEssaiMemCpu]\r\nLabel8.Caption=RAM Totale\r\n"
                              "Label9.ToolTipText=La m\xe9moire utilis\xe9" "e\r\n\r\n"),
         readLanguageFile},
        {"hive: blank lines", header + std::string(kHiveBytes - header.size(), '\n'), readHiveFile},
        {"hive: one key per line", header + repeated(kHiveBytes - header.size(), [](std::size_t n) {
             return "[HKEY_CURRENT_USER\\" + std::to_string(n) + "]\n";
         }), readHiveFile},
        {"hive: one value per line", header + "[HKEY_CURRENT_USER\\k]\n" + repeated(kHiveBytes - header.size() - 22,
             [](std::size_t n) { return "\"" + std::to_string(n) + "\"=dword:00000001\n"; }), readHiveFile},
        {"hive: one huge value", header + "[HKEY_CURRENT_USER\\k]\n\"v\"=hex:"
             + repeated(kHiveBytes - header.size() - 40, "00,") + "00\n", readHiveFile},
    };
    for (const auto& shape : shapes) {
        std::ofstream(folder / "shape", std::ios::binary | std::ios::trunc) << shape.bytes;
        measure(shape.shape, folder / "shape", shape.read);
    }
    fs::remove_all(folder);
    return 0;
}
