/*
 * Divides first, then rounds; lengths beyond 32 bits raise Overflow.
 */
#include "Twips.h"

#include "Rounding.h"

namespace runtime {

int twipsToPixelsRounded(double twips)
{
    return toInt32(twipsToPixels(twips));
}

} // namespace runtime
