#pragma once

// Colour values as the controls hold them and their property bags keep them: 32 bits, with
// bit 31 clear an RGB colour packed as 0x00BBGGRR, with bit 31 set a reference to the
// system colour whose index is in the low 31 bits (0x8000000D is system colour 13). A
// reference is kept as given and resolved only where it is drawn, through the system's
// colour table that the drawing code is handed.

#include <cstdint>
#include <functional>
#include <iosfwd>

namespace runtime {

// The system's colour table: a system colour index to its 0x00BBGGRR now (0 for an index
// the system does not have).
using SystemColors = std::function<std::uint32_t(int index)>;

class Color {
public:
    static constexpr std::uint32_t kSystemBit = 0x80000000u;

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t value) : m_value(value) {}
    static constexpr Color system(int index) { return Color(kSystemBit | std::uint32_t(index)); }

    constexpr std::uint32_t value() const { return m_value; }
    constexpr bool isSystem() const { return (m_value & kSystemBit) != 0; }
    constexpr int systemIndex() const { return int(m_value & ~kSystemBit); }

    // The channels of an RGB colour.
    constexpr int red() const { return int(m_value & kChannel); }
    constexpr int green() const { return int((m_value >> 8) & kChannel); }
    constexpr int blue() const { return int((m_value >> 16) & kChannel); }

    // The RGB colour: a system reference looked up in the table, any other value as it is.
    Color resolved(const SystemColors& colors) const
    {
        return isSystem() ? Color(colors(systemIndex())) : *this;
    }

    friend constexpr bool operator==(Color, Color) = default;

private:
    static constexpr std::uint32_t kChannel = 0xFF;

    std::uint32_t m_value = 0;
};

// The RGB colour of three channels of 0..255.
constexpr Color rgb(int red, int green, int blue)
{
    return Color(std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16);
}

// "0x00BBGGRR", for messages and test output.
std::ostream& operator<<(std::ostream& out, Color color);

} // namespace runtime
