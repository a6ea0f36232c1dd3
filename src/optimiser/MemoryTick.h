#pragma once

#include "platform/System.h"

#include <cstdint>
#include <string>

namespace optimiser {

// What the half-second memory tick writes, in its order. The main window implements it
// over its labels, bars and slots; the tests over a recording double.
class MemoryDisplay {
public:
    virtual ~MemoryDisplay() = default;

    virtual void setTotalMegabytesSlot(const std::string& text) = 0; // Timer1.Tag
    virtual void setTotalText(const std::string& caption) = 0;       // Label8
    virtual void setUsedText(const std::string& caption) = 0;        // Label9
    virtual void setTotalBytesSlot(const std::string& text) = 0;     // Bar.Tag
    virtual void setFreeText(const std::string& caption) = 0;        // Label10
    // RamLibre.Value: may raise the Overflow run-time error; reads back capped at 100.
    virtual void setFreeBarValue(std::int32_t value) = 0;
    virtual std::int32_t freeBarValue() = 0;
    virtual void setUsedBarValue(std::int32_t value) = 0;            // RamOqp.Value
    // The tray menu's free and used entries take the captions of Label10 and Label9.
    virtual void copyFiguresToTrayMenu() = 0;
    // The error path: repaint the window and end the tick.
    virtual void repaintWindow() = 0;
};

// Texts of the tick, one function each, so that they can be checked on their own.
std::string totalMegabytesText(std::int64_t totalBytes);                       // M, "#0"
std::string usedCaption(std::int64_t usedBytes, const std::string& separator);
std::string freeCaption(std::int64_t availBytes, const std::string& separator);

// One tick over a memory status. A run-time error at any step takes the error path; the
// steps before it keep their effect. `separator` is the locale's decimal separator.
void memoryTick(const platform::MemoryStatus& status, const std::string& separator, MemoryDisplay& display);

} // namespace optimiser
