#include "platform/qt/QtDesktop.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(QtDesktop, NothingOpensAFifoOrADeviceAsAFile)
{
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "Hlp.chm").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "EnHlp.chm");
    for (const char* name : {"Hlp.chm", "EnHlp.chm"}) {
        const auto openable = testsupport::inChildWithin(testsupport::kHangLimit, [&] {
            return platform::QtDesktop().canOpenFile((folder / name).string()) ? 1 : 0;
        });
        ASSERT_TRUE(openable.has_value()) << name << ": the question hangs";
        EXPECT_EQ(*openable, 0) << name;
    }
}
