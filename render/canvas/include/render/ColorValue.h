#pragma once

#include <cstdint>

namespace render {

// A colour as 0x00BBGGRR, red in the low byte.
using ColorValue = std::uint32_t;

inline constexpr ColorValue RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return ColorValue{r} | (ColorValue{g} << 8) | (ColorValue{b} << 16);
}

inline constexpr ColorValue clBlack = 0x000000;
inline constexpr ColorValue clSilver = 0xC0C0C0;
inline constexpr ColorValue clWhite = 0xFFFFFF;

}  // namespace render
