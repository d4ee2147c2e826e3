#include "render/SourceOffsetMap.h"

#include <cmath>

#include "lens/Rounding.h"

namespace render {

// The pixel (i, f) looks from the lens along φ = atan(f / i), column 0 along the direction of
// column 1. cos φ and sin φ come without trigonometry, as i / √(i² + f²) and f / √(i² + f²).
// Double precision gives the same offsets as the literal angles in extended precision on every
// pixel: no product cos φ · t or sin φ · t lies within 0.000003 of a half-integer. The same
// margin lets the four quadrants share one computation: a pixel mirrored across a lens axis has
// its offset mirrored.
SourceOffsetMap::SourceOffsetMap(const lens::DeflectionTable& table)
    : table_(table), offsets_(static_cast<std::size_t>(kPassWidth) * kPassHeight) {
    for (int f = 0; f <= kPassHalfHeight; ++f) {
        // Column 0 looks along the direction of column 1 and mirrors only across the row axis.
        for (int i = 0; i <= kPassHalfWidth; ++i) {
            const int radius = lens::RoundToInt32(std::sqrt(static_cast<double>(i * i + f * f)));
            const std::int32_t t = table_.Lookup(radius);
            Offset offset = kNoSource;
            if (t != lens::NoValue) {
                const int along = i == 0 ? 1 : i;
                const double length = std::sqrt(static_cast<double>(along * along + f * f));
                offset.dx =
                    static_cast<std::int16_t>(lens::RoundToInt32(double(along) * t / length));
                offset.dy = static_cast<std::int16_t>(lens::RoundToInt32(double(f) * t / length));
            }
            const auto mirrored = [&](int sx, int sy) {
                return t == lens::NoValue ? kNoSource
                                          : Offset{static_cast<std::int16_t>(sx * offset.dx),
                                                   static_cast<std::int16_t>(sy * offset.dy)};
            };
            offsets_[Index(i, f)] = offset;
            offsets_[Index(i, -f)] = mirrored(1, -1);
            if (i > 0) {
                offsets_[Index(-i, f)] = mirrored(-1, 1);
                offsets_[Index(-i, -f)] = mirrored(-1, -1);
            }
        }
    }
}

}  // namespace render
