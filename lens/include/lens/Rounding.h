#pragma once

#include <cmath>
#include <cstdint>

namespace lens {

// Rounds to the nearest integer, ties to even, forms a 64-bit integer and keeps its low 32 bits.
inline std::int32_t RoundToInt32(long double value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrint(value)));
}

}  // namespace lens
