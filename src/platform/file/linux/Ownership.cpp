#include "platform/file/linux/Ownership.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {

bool isOwnFolder(const std::filesystem::path& folder)
{
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

} // namespace platform::file
