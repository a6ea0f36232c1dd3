/*
 * Refuses every open and read, so callers get kNoKey and the value argument stays as passed.
 */
#include "AbsentKernelCounterSource.h"

namespace platform {

KernelCounterSource::Handle AbsentKernelCounterSource::open(std::string_view, Access)
{
    return kNoKey;
}

bool AbsentKernelCounterSource::read(Handle, std::string_view, std::uint32_t&)
{
    return false;
}

void AbsentKernelCounterSource::close(Handle)
{
}

} // namespace platform
