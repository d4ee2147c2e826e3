#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lens/DeflectionTable.h"
#include "render/SourceOffsetMap.h"

namespace render {

// What a pass needs for one deflection table and one source stride, worked out once.
//
// Besides each window pixel's offset from the lens, it keeps the same offsets as steps through
// the source's memory (dy · stride + dx), so that a pixel known to lie inside the source is one
// plain load. The steps are stored in tiles of kTileWidth columns by kBandHeight rows, in the
// order the pass reads them: one stream through memory, where rows of the whole window would
// restart it on every row. Each tile row also keeps the box around its offsets; four
// comparisons then tell whether all of its pixels lie inside the source for a lens position.
class GatherPlan {
public:
    static constexpr int kTileWidth = 64;
    static constexpr int kBandHeight = 32;
    static constexpr int kTiles = (kPassWidth + kTileWidth - 1) / kTileWidth;
    static constexpr int kBands = (kPassHeight + kBandHeight - 1) / kBandHeight;

    // The offsets of one tile row lie within [minDx, maxDx] × [minDy, maxDy].
    struct Bounds {
        std::int32_t minDx;
        std::int32_t maxDx;
        std::int32_t minDy;
        std::int32_t maxDy;

        // Whether every pixel of the tile row, seen from a lens at (lensX, lensY), lies inside
        // a source of `width` × `height`.
        bool InsideFrom(int lensX, int lensY, int width, int height) const {
            return std::int64_t{lensX} + minDx >= 0 && std::int64_t{lensX} + maxDx < width &&
                   std::int64_t{lensY} + minDy >= 0 && std::int64_t{lensY} + maxDy < height;
        }
    };

    GatherPlan(const lens::DeflectionTable& table, std::ptrdiff_t stride);

    bool IsFor(const lens::DeflectionTable& table, std::ptrdiff_t stride) const {
        return stride == stride_ && table == offsets_.Table();
    }
    const SourceOffsetMap& Offsets() const { return offsets_; }

    // Tile `tile` of window row `row` (0 at the window's top), column k of the tile being
    // window column tile · kTileWidth + k (0 at the window's left). Within a band, the next
    // row's steps follow kTileWidth further on, its bounds kTiles further on.
    const std::int32_t* Steps(int tile, int row) const {
        return steps_.data() + StepsIndex(tile, row);
    }
    const Bounds& BoundsOf(int tile, int row) const {
        return bounds_[static_cast<std::size_t>(row) * kTiles + static_cast<std::size_t>(tile)];
    }

private:
    static std::size_t StepsIndex(int tile, int row) {
        const auto band = static_cast<std::size_t>(row / kBandHeight);
        return ((band * kTiles + static_cast<std::size_t>(tile)) * kBandHeight +
                static_cast<std::size_t>(row % kBandHeight)) *
               kTileWidth;
    }

    SourceOffsetMap offsets_;
    std::ptrdiff_t stride_;
    std::vector<std::int32_t> steps_;
    std::vector<Bounds> bounds_;
};

}  // namespace render
