// The Boost panel's Apply on large hives: the start-up read of the five boxes, then an Apply
// with every box ticked and one with none, on a user hive of about 60 MB (and a small
// machine hive), then on both hives that large. Prints the time of each and the peak memory
// the hives cost the process, against a plain read, write and sync of the same bytes
// measured in the same run.
#include "platform/fake/FakeSystem.h"
#include "platform/registry/RegFileFormat.h"
#include "platform/registry/linux/FileRegistry.h"
#include "tweaks/ShutdownTweaks.h"

#include "ProcStatus.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kTargetBytes = 60'000'000;
constexpr std::size_t kBytesPerKey = 650; // of the file, roughly
constexpr int kKeysPerVendor = 50;
constexpr int kBinaryBytes = 48;

// A hive as a Windows export of a used machine looks: many small keys, each with a few
// texts, numbers, a path and a short binary value.
std::string largeHive(const std::string& root, std::vector<std::string> place)
{
    reg::Hive hive(root);
    hive.ensure(place);
    auto text = [](const std::string& s) {
        std::vector<std::uint8_t> data;
        for (const char c : s) {
            data.push_back(static_cast<std::uint8_t>(c));
            data.push_back(0);
        }
        data.push_back(0);
        data.push_back(0);
        return data;
    };
    std::size_t approx = 0;
    for (int k = 0; approx < kTargetBytes; ++k) {
        reg::HiveKey& key = hive.ensure({"Software", "Vendor" + std::to_string(k / kKeysPerVendor),
                                         "Product" + std::to_string(k % kKeysPerVendor), "Settings"});
        const std::string n = std::to_string(k);
        key.setValue({"DisplayName", reg::kRegSz, text("Product number " + n + " of its vendor")});
        key.setValue({"Publisher", reg::kRegSz, text("Vendor of product " + n)});
        key.setValue({"Version", reg::kRegSz, text("1." + n + ".0")});
        key.setValue({"InstallLocation", reg::kRegExpandSz, text("%ProgramFiles%\\Vendor\\Product" + n)});
        key.setValue({"Installed", reg::kRegDword, {1, 0, 0, 0}});
        key.setValue({"Size", reg::kRegDword, {static_cast<std::uint8_t>(k), 2, 0, 0}});
        std::vector<std::uint8_t> blob(kBinaryBytes);
        for (int i = 0; i < kBinaryBytes; ++i)
            blob[i] = static_cast<std::uint8_t>(k * 31 + i);
        key.setValue({"State", reg::kRegBinary, blob});
        approx += kBytesPerKey;
    }
    return reg::writeHive(hive);
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

double seconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The floor of one Apply: the file read once, written once to a new file, synced.
double plainReadAndWrite(const fs::path& file)
{
    return seconds([&] {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const fs::path copy = file.string() + ".copy";
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
            std::perror("copy");
        ::close(fd);
        fs::remove(copy);
    });
}

void run(const char* title, const fs::path& folder, bool bothLarge)
{
    std::size_t userBytes = 0;
    {
        const std::string user = largeHive("HKEY_CURRENT_USER", {"Control Panel", "Desktop"});
        userBytes = user.size();
        writeFile(folder / "HKEY_CURRENT_USER.reg", user);
        fs::remove(folder / "HKEY_LOCAL_MACHINE.reg");
        if (bothLarge)
            writeFile(folder / "HKEY_LOCAL_MACHINE.reg",
                      largeHive("HKEY_LOCAL_MACHINE", {"SYSTEM", "CurrentControlSet", "Control"}));
    }
    const double fileMb = double(userBytes) / (1 << 20);
    const double floor = plainReadAndWrite(folder / "HKEY_CURRENT_USER.reg");
    ::malloc_trim(0); // what the making of the files took goes back to the system

    const long before = bench::statusKilobytes("VmRSS:");
    bench::resetPeak();
    reg::FileRegistry::Options options;
    options.currentUserFolder = folder;
    options.localMachineFolder = folder;
    reg::FileRegistry registry(options);
    platform::FakeSystem system; // whose registry is these hive files
    system.registryInUse = &registry;
    const platform::ScopedSystem installed(system);
    const double load = seconds([] { tweaks::ReadTweakState(tweaks::kDesignTicks); });
    const double applyAll = seconds([] { tweaks::applyTweaks({true, true, true, true, true}); });
    const bool written = tweaks::ReadTweakState({}) == tweaks::TweakTicks{true, true, true, true, true};
    const double applyNone = seconds([] { tweaks::applyTweaks({false, false, false, false, false}); });
    const double peakMb = double(bench::statusKilobytes("VmHWM:") - before) / 1024;

    std::printf("== %s: user hive %.1f MB%s\n", title, fileMb, bothLarge ? ", machine hive as large" : "");
    if (!written)
        std::printf("  THE APPLY DID NOT WRITE THE HIVES: the figures below mean nothing\n");
    std::printf("  plain read + write + sync of the user hive   %7.3f s\n", floor);
    std::printf("  start-up read of the five boxes              %7.3f s\n", load);
    std::printf("  Apply, every box ticked                      %7.3f s  (%.1fx the plain read and write)\n",
                applyAll, applyAll / floor);
    std::printf("  Apply, no box ticked                         %7.3f s  (%.1fx)\n", applyNone, applyNone / floor);
    std::printf("  peak memory of the hives                     %7.1f MB (%.2fx the user hive%s)\n", peakMb,
                peakMb / fileMb, bothLarge ? "; both hives together are twice that" : "");
}

} // namespace

int main()
{
    char pattern[] = "/tmp/pelmar-hive-bench-XXXXXX";
    if (!::mkdtemp(pattern))
        return 1;
    const fs::path folder = pattern;
    run("one large hive", folder, false);
    run("two large hives", folder, true);
    fs::remove_all(folder);
    return 0;
}
