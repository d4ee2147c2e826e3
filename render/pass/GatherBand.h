#pragma once

#include "GatherPlan.h"
#include "render/PixelViews.h"

namespace render {

// Window rows [firstRow, endRow), all within one band of the plan, and window columns
// [firstColumn, endColumn), counted from the window's top left.
struct BandArea {
    int firstRow;
    int endRow;
    int firstColumn;
    int endColumn;
};

// Writes the area's window pixels into `picture`, with the lens at (lensX, lensY): each the
// source pixel its offset points to from the lens, or black where that lies outside the source.
// The area must lie inside `picture`, which must not share pixels with `source`.
void GatherBand(const GatherPlan& plan, const BandArea& area, int lensX, int lensY,
                const PixelSource& source, const PixelSink& picture);

}  // namespace render
