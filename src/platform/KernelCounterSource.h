#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Where the 95/98/Me-family sampler finds the kernel's ready-made load figure: keys of a
// dynamic statistics store, opened, read and closed. Reading the figure under the start
// key starts the statistic, under the data key gives the current load, under the stop
// key stops it.
class KernelCounterSource {
public:
    using Handle = std::uintptr_t;
    static constexpr Handle kNoKey = 0;

    enum class Access { All, Read };

    virtual ~KernelCounterSource() = default;

    // kNoKey when the key cannot be opened.
    virtual Handle open(std::string_view subKey, Access access) = 0;
    // The 4-byte little-endian value `valueName` of an open key; false when it cannot be read.
    virtual bool read(Handle key, std::string_view valueName, std::uint32_t& value) = 0;
    virtual void close(Handle key) = 0;
};

} // namespace platform
