#pragma once

// The PNG files of the atlases, built into the program (Atlases.cpp is generated from them).

#include <cstddef>
#include <cstdint>
#include <span>

namespace widgets::pictures {

// The bytes of the atlas of kAtlasDpi[atlas].
std::span<const std::uint8_t> atlasBytes(std::size_t atlas);

} // namespace widgets::pictures
