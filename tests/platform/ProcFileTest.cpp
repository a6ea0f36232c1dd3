// A kernel file read again and again: whatever stands at its name, a read comes back at
// once, bounded, and follows the file as it changes.

#include "platform/linux/ProcFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::ProcFile;

TEST(ProcFile, WhatIsNoRegularFileReadsEmptyWithoutWaiting)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/tty", folder / "terminal");
    std::filesystem::create_directory(folder / "folder");
    for (const char* name : {"fifo", "terminal", "folder", "missing"}) {
        // The reads run in a child with a time limit: opening a FIFO that has no writer, or
        // reading a terminal, can block for good, and this way it costs one failed case and not
        // the whole run.
        const auto size = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
            ProcFile file((folder / name).string());
            // The second read goes through the same object, so a first read that found nothing
            // must not leave it in a state where the next one waits or returns something.
            return file.read().empty() && file.read().empty() ? 0 : 1;
        });
        ASSERT_TRUE(size.has_value()) << name << ": the read hangs";
        EXPECT_EQ(*size, 0) << name;
    }
}

TEST(ProcFile, AnEndlessFileIsReadAsFarAsTheBound)
{
    TempFolder folder;
    writeBytes(folder / "big", std::string(ProcFile::kLimit + 5000, 'x'));
    ProcFile file((folder / "big").string());
    EXPECT_EQ(file.read().size(), ProcFile::kLimit);
}

TEST(ProcFile, EachReadSeesTheFileAsItIsNow)
{
    TempFolder folder;
    const auto path = folder / "meminfo";
    writeBytes(path, "MemTotal: 1 kB\n");
    ProcFile file(path.string());
    EXPECT_EQ(file.read(), "MemTotal: 1 kB\n");
    {
        // Opening for both reading and writing keeps the file in place without emptying it, so the
        // reader sees the same file with new, longer contents.
        std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out << "MemTotal: 2 kB\nMemAvailable: 1 kB\n";
    }
    EXPECT_EQ(file.read(), "MemTotal: 2 kB\nMemAvailable: 1 kB\n");
    // After 34 bytes the file now holds 4. The read must give just those, with no tail left from
    // the longer read before.
    std::filesystem::resize_file(path, 4);
    EXPECT_EQ(file.read(), "MemT");
}
