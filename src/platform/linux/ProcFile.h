#pragma once

#include <string>
#include <string_view>

namespace platform {

// A kernel file read again and again (/proc/meminfo twice a second): kept open and read
// from its start each time, which costs half of opening it anew. Only a regular file is
// kept, opened without waiting, so that nothing at the name can hang a read; reads are
// bounded.
class ProcFile {
public:
    explicit ProcFile(std::string path) : m_path(std::move(path)) {}
    ~ProcFile();
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;

    // The file's text as it is now; empty when it cannot be read. Valid until the next read.
    std::string_view read();

    static constexpr std::size_t kLimit = std::size_t(1) << 20;

private:
    static constexpr std::size_t kChunk = 4096;
    std::string m_path;
    int m_fd = -1;
    std::string m_buffer;
};

} // namespace platform
