#include "platform/file/linux/Ownership.h"
#include "platform/file/linux/Descriptor.h"

#include <cerrno>
#include <system_error>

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

namespace {

// The reason the one name `path` (not following a link there) is in another user's hands.
std::string whyThisNameIsReplaceable(const std::filesystem::path& path, const struct stat& st)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return path.string() + " belongs to user " + std::to_string(st.st_uid);
    if (S_ISLNK(st.st_mode))
        return {}; // a link's own mode means nothing
    const bool stickyFolder = S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX);
    if ((st.st_mode & S_IWOTH) && !stickyFolder)
        return path.string() + " may be written by any user";
    return {};
}

std::string whyPathIsReplaceable(const std::filesystem::path& path)
{
    std::filesystem::path walked;
    for (const auto& part : path) {
        walked /= part;
        struct stat st {};
        if (::lstat(walked.c_str(), &st) != 0)
            return {}; // what is not there yet is made in the folder above, judged already
        if (std::string why = whyThisNameIsReplaceable(walked, st); !why.empty())
            return why;
    }
    return {};
}

} // namespace

std::string whyReplaceableByOthers(const std::filesystem::path& path)
{
    if (std::string why = whyPathIsReplaceable(path); !why.empty())
        return why;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error || resolved == path ? std::string() : whyPathIsReplaceable(resolved);
}

std::optional<unsigned> ownerOf(const std::filesystem::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st.st_uid;
}

} // namespace platform::file
