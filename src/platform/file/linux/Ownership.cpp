#include "platform/file/linux/Ownership.h"
#include "platform/file/linux/Descriptor.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {

bool isOwnFolder(const std::filesystem::path& folder, bool privateOnly)
{
    struct stat st {};
    return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (!privateOnly || (st.st_mode & 077) == 0);
}

bool makeOwnPrivateFolder(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    // Checked and narrowed on the opened folder: a rename cannot slip another one in between.
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & 077) == 0 || ::fchmod(fd.get(), 0700) == 0;
}

std::optional<unsigned> ownerOf(const std::filesystem::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

} // namespace platform::file
