// libFuzzer entry for the hive parser (see pelmar_add_fuzzer in tests/CMakeLists.txt):
// run briefly by the tests and for as long as wanted by hand.

#include "RegFileFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem = checkHiveBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
