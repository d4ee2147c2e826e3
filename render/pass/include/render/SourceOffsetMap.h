#pragma once

#include <cstdint>
#include <vector>

#include "lens/DeflectionTable.h"

namespace render {

// The pass covers 1081 × 481 view pixels centred on the lens.
inline constexpr int kPassHalfWidth = 540;
inline constexpr int kPassHalfHeight = 240;
inline constexpr int kPassWidth = 2 * kPassHalfWidth + 1;
inline constexpr int kPassHeight = 2 * kPassHalfHeight + 1;

// For every pixel (i, f) of the pass window, the offset from the lens of the source pixel
// it shows. Direction and distance from the lens do not depend on where the lens is, so the
// offsets depend on the deflection table alone and can be computed once and kept.
class SourceOffsetMap {
public:
    struct Offset {
        std::int16_t dx;
        std::int16_t dy;
    };
    // No source pixel: far enough outside the source picture for every lens position.
    static constexpr Offset kNoSource{INT16_MIN, INT16_MIN};

    explicit SourceOffsetMap(const lens::DeflectionTable& table);

    const lens::DeflectionTable& Table() const { return table_; }
    Offset At(int i, int f) const { return offsets_[Index(i, f)]; }
    // The offsets of row f from column i on, left to right.
    const Offset* Row(int i, int f) const { return offsets_.data() + Index(i, f); }

private:
    static std::size_t Index(int i, int f) {
        return static_cast<std::size_t>(f + kPassHalfHeight) * kPassWidth + (i + kPassHalfWidth);
    }

    lens::DeflectionTable table_;
    std::vector<Offset> offsets_;
};

}  // namespace render
