#include "MemoryTick.h"

#include "lang/RunTimeTexts.h"
#include "runtime/NumberFormat.h"
#include "runtime/Rounding.h"
#include "runtime/RunTimeError.h"

namespace optimiser {

namespace {

// Total, used and free memory are all counted in 1,048,576-byte units, so that used and free
// add up to the total (less the one the total text adds) and free never exceeds it.
constexpr double kBytesPerMebibyte = 1048576.0;

} // namespace

std::string totalMegabytesText(std::int64_t totalBytes)
{
    return runtime::formatWhole(double(totalBytes) / kBytesPerMebibyte + 1);
}

std::string usedCaption(std::int64_t usedBytes, const std::string& separator)
{
    return lang::text(lang::Text::MemoryUsed, {runtime::formatTwoDecimals(double(usedBytes) / kBytesPerMebibyte, separator)});
}

std::string freeCaption(std::int64_t availBytes, const std::string& separator)
{
    const double free = double(availBytes) / kBytesPerMebibyte;
    return lang::text(lang::Text::MemoryFree, {free > 1 ? runtime::formatTwoDecimals(free, separator) : "0"});
}

void memoryTick(const platform::MemoryStatus& status, const std::string& separator, MemoryDisplay& display)
{
    try {
        const std::int64_t total = status.totalPhys;
        const std::int64_t avail = status.availPhys;

        const std::string megabytes = totalMegabytesText(total);
        display.setTotalMegabytesSlot(megabytes);
        display.setTotalText(lang::text(lang::Text::MemoryTotal, {megabytes}));

        const std::int64_t used = total - avail; // 64-bit figures: the difference always fits
        if (avail <= 0) {
            display.repaintWindow();
            return;
        }

        display.setUsedText(usedCaption(used, separator));
        display.setTotalBytesSlot(runtime::formatTwoDecimals(double(total), separator));
        display.setFreeText(freeCaption(avail, separator));

        // The percentage comes from the rounded free text, whatever the label shows.
        const std::string freeText = runtime::formatTwoDecimals(double(avail) / kBytesPerMebibyte, separator);
        const double percent = runtime::readNumber(freeText, separator) / runtime::readNumber(megabytes, separator) * 100;
        display.setFreeBarValue(runtime::toInt32(percent));
        display.setUsedBarValue(100 - display.freeBarValue());

        display.copyFiguresToTrayMenu();
    } catch (const runtime::RunTimeError&) {
        display.repaintWindow();
    }
}

} // namespace optimiser
