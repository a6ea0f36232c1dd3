/*
 * Opens its file on the first read, tries again on a later read if that failed, and gathers the
 * text in chunks into a reused buffer.
 */
#include "ProcFile.h"

#include "platform/file/linux/RegularFile.h"

#include <algorithm>

#include <unistd.h>

namespace platform {

ProcFile::~ProcFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string_view ProcFile::read()
{
    if (m_fd < 0) {
        file::ReadStatus status = file::ReadStatus::Missing;
        struct stat st {};
        m_fd = file::openRegularFile(m_path.c_str(), status, st);
    }
    if (m_fd < 0)
        return {};
    std::size_t size = 0;
    for (;;) {
        if (m_buffer.size() < size + kChunk)
            m_buffer.resize(size + kChunk);
        const ssize_t n = ::pread(m_fd, m_buffer.data() + size, m_buffer.size() - size, off_t(size));
        if (n <= 0)
            break;
        size += std::size_t(n);
        if (size >= kLimit)
            break;
    }
    // Short reads can carry size past kLimit by less than one chunk, hence the cut.
    return std::string_view(m_buffer.data(), std::min(size, kLimit));
}

} // namespace platform
