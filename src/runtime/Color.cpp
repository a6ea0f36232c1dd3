/*
 * Prints a colour as 0x plus eight hex digits, then restores the stream's flags and fill, which
 * would otherwise persist.
 */
#include "Color.h"

#include <iomanip>
#include <ostream>

namespace runtime {

std::ostream& operator<<(std::ostream& out, Color color)
{
    const auto flags = out.flags();
    const auto fill = out.fill();
    out << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << color.value();
    out.flags(flags);
    out.fill(fill);
    return out;
}

} // namespace runtime
