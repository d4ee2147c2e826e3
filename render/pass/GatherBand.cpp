#include "GatherBand.h"

#include <algorithm>
#include <cstddef>

namespace render {

namespace {

// With the pointers declared apart, the compiler packs four loads into one store. A constant
// count spares the loop its set-up on the tile rows that fill a whole tile, most of them.
// `lens` indexes the lens's own source pixel, which may lie outside the source.
template <int kCount>
void CopyBySteps(const std::int32_t* __restrict steps, const Rgb32* __restrict pixels,
                 std::ptrdiff_t lens, Rgb32* __restrict out) {
    for (int n = 0; n < kCount; ++n) {
        out[n] = pixels[lens + steps[n]];
    }
}

void CopyBySteps(const std::int32_t* __restrict steps, int count, const Rgb32* __restrict pixels,
                 std::ptrdiff_t lens, Rgb32* __restrict out) {
    for (int n = 0; n < count; ++n) {
        out[n] = pixels[lens + steps[n]];
    }
}

// The source's fields are passed as values: writes through `out` could otherwise alias them
// and force a reload for every pixel. Out of line, this rare path leaves the copy loop its
// registers.
[[gnu::noinline]] void GatherChecked(const SourceOffsetMap::Offset* offsets, int count, int lensX,
                                     int lensY, const Rgb32* pixels, unsigned width,
                                     unsigned height, std::ptrdiff_t stride, Rgb32* out) {
    for (int n = 0; n < count; ++n) {
        const unsigned x = static_cast<unsigned>(lensX + offsets[n].dx);
        const unsigned y = static_cast<unsigned>(lensY + offsets[n].dy);
        out[n] = (x < width && y < height) ? pixels[y * stride + x] : kBlack;
    }
}

}  // namespace

void GatherBand(const GatherPlan& plan, const BandArea& area, int lensX, int lensY,
                const PixelSource& source, const PixelSink& picture) {
    constexpr int kTileWidth = GatherPlan::kTileWidth;
    const std::ptrdiff_t lens = lensY * source.stride + lensX;
    const int rows = area.endRow - area.firstRow;
    for (int tile = area.firstColumn / kTileWidth; tile * kTileWidth < area.endColumn; ++tile) {
        const int from = std::max(area.firstColumn, tile * kTileWidth);
        const int count = std::min(area.endColumn, (tile + 1) * kTileWidth) - from;
        const std::int32_t* steps = plan.Steps(tile, area.firstRow) + (from - tile * kTileWidth);
        const GatherPlan::Bounds* bounds = &plan.BoundsOf(tile, area.firstRow);
        const SourceOffsetMap::Offset* offsets =
            plan.Offsets().Row(from - kPassHalfWidth, area.firstRow - kPassHalfHeight);
        Rgb32* out = picture.pixels + (lensY - kPassHalfHeight + area.firstRow) * picture.stride +
                     (lensX - kPassHalfWidth + from);
        for (int n = 0; n < rows; ++n) {
            Rgb32* rowOut = out + n * picture.stride;
            if (!bounds[n * GatherPlan::kTiles].InsideFrom(lensX, lensY, source.width,
                                                           source.height)) {
                GatherChecked(offsets + n * kPassWidth, count, lensX, lensY, source.pixels,
                              static_cast<unsigned>(source.width),
                              static_cast<unsigned>(source.height), source.stride, rowOut);
            } else if (count == kTileWidth) {
                CopyBySteps<kTileWidth>(steps + n * kTileWidth, source.pixels, lens, rowOut);
            } else {
                CopyBySteps(steps + n * kTileWidth, count, source.pixels, lens, rowOut);
            }
        }
    }
}

}  // namespace render
