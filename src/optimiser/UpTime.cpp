/*
 * Splits a millisecond count into whole hours, minutes and seconds and passes them to the
 * translated up-time text.
 */
#include "UpTime.h"

#include "lang/RunTimeTexts.h"

namespace optimiser {

namespace {

// Division rounding towards minus infinity.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Integer division truncates towards zero, so -1 / 1000 gives 0; the step down makes it -1.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::string upTimeCaption(std::int64_t millisecondsSinceStart)
{
    const std::int64_t s = floorDiv(millisecondsSinceStart, 1000);
    const std::int64_t h = floorDiv(s, 3600);
    const std::int64_t mi = floorDiv(s - 3600 * h, 60);
    const std::int64_t se = s - 3600 * h - 60 * mi;
    return lang::text(lang::Text::UpTime, {std::to_string(h), std::to_string(mi), std::to_string(se)});
}

} // namespace optimiser
