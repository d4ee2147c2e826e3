#pragma once

#include "render/PixelViews.h"
#include "render/SourceOffsetMap.h"

namespace render {

// Writes `count` pixels to `out`: pixel n is the source pixel at (lensX + dx, lensY + dy) of
// offsets[n], or black where that lies outside the source.
void GatherRow(const SourceOffsetMap::Offset* offsets, int count, int lensX, int lensY,
               const PixelSource& source, Rgb32* out);

}  // namespace render
