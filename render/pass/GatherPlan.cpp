#include "GatherPlan.h"

#include <algorithm>
#include <limits>

namespace render {

namespace {

// Bounds that no lens position puts inside a source: for tile rows with a pixel that has no
// source, or whose step does not fit in 32 bits. They always go the checked way.
constexpr GatherPlan::Bounds kNeverInside{0, std::numeric_limits<std::int32_t>::max(), 0,
                                          std::numeric_limits<std::int32_t>::max()};

bool IsNoSource(SourceOffsetMap::Offset offset) {
    return offset.dx == SourceOffsetMap::kNoSource.dx && offset.dy == SourceOffsetMap::kNoSource.dy;
}

}  // namespace

GatherPlan::GatherPlan(const lens::DeflectionTable& table, std::ptrdiff_t stride)
    : offsets_(table),
      stride_(stride),
      steps_(static_cast<std::size_t>(kBands) * kTiles * kBandHeight * kTileWidth),
      bounds_(static_cast<std::size_t>(kPassHeight) * kTiles) {
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    for (int row = 0; row < kPassHeight; ++row) {
        const SourceOffsetMap::Offset* offsets =
            offsets_.Row(-kPassHalfWidth, row - kPassHalfHeight);
        for (int tile = 0; tile < kTiles; ++tile) {
            std::int32_t* steps = steps_.data() + StepsIndex(tile, row);
            Bounds bounds{kHigh, kLow, kHigh, kLow};
            bool direct = true;
            const int first = tile * kTileWidth;
            const int end = std::min(first + kTileWidth, kPassWidth);
            for (int column = first; column < end; ++column) {
                const SourceOffsetMap::Offset offset = offsets[column];
                const std::int64_t step = std::int64_t{offset.dy} * stride + offset.dx;
                if (IsNoSource(offset) || step < kLow || step > kHigh) {
                    direct = false;
                    continue;
                }
                steps[column - first] = static_cast<std::int32_t>(step);
                bounds.minDx = std::min<std::int32_t>(bounds.minDx, offset.dx);
                bounds.maxDx = std::max<std::int32_t>(bounds.maxDx, offset.dx);
                bounds.minDy = std::min<std::int32_t>(bounds.minDy, offset.dy);
                bounds.maxDy = std::max<std::int32_t>(bounds.maxDy, offset.dy);
            }
            bounds_[static_cast<std::size_t>(row) * kTiles + static_cast<std::size_t>(tile)] =
                direct ? bounds : kNeverInside;
        }
    }
}

}  // namespace render
