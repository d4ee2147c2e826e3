#pragma once

#include <functional>
#include <memory>

#include "lens/LensModel.h"
#include "render/PixelViews.h"
#include "render/SourceOffsetMap.h"

namespace render {

// Called with f + 540 after each row f of the pass, for all 481 rows.
using RowProgress = std::function<void(int)>;

// Resets the lens model for a new pass: `picture` gets the plain source picture, the table is
// rebuilt from scratch (progress 1 … 540) and the lens offsets are zeroed.
void InitLensModel(lens::LensModel& model, const PixelSource& source, const PixelSink& picture,
                   const lens::TableProgress& progress);

// Starts working out the source offsets for `table` on a thread of its own. The first pass
// that comes to this table takes them, waiting only for the rest, instead of working them out
// itself.
void PrepareSourceOffsets(const lens::DeflectionTable& table);

// Builds the lensed picture. Keeps the source offsets of the last table it saw, so that a
// pass is a gather; the output is the same as computing every pixel afresh.
class LensedImagePass {
public:
    LensedImagePass();
    ~LensedImagePass();

    // InitLensModel above, after which the pass gets ready for the new table at once, so that
    // every pass that follows costs the same, the first one included.
    void InitLensModel(lens::LensModel& model, const PixelSource& source, const PixelSink& picture,
                       const lens::TableProgress& progress);

    // For every pixel of the 1081 × 481 window around the lens, copies the source pixel that
    // the bent ray meets into `picture`. No source pixel, or one outside the source picture,
    // gives black; window pixels outside `picture` are skipped.
    void RenderLensedImage(const lens::LensModel& model, const PixelSource& source,
                           const PixelSink& picture, const RowProgress& progress);

private:
    // The offsets for `table`, computed on first use and whenever the table changes.
    const SourceOffsetMap& OffsetsFor(const lens::DeflectionTable& table);

    std::unique_ptr<SourceOffsetMap> offsets_;
};

}  // namespace render
