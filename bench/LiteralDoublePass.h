#pragma once

#include "lens/DeflectionTable.h"
#include "render/PixelViews.h"

namespace bench {

// The literal pass with every working value in plain double: per window pixel an arctangent,
// a square root, a cosine and a sine, one table look-up, one read and one write. The same
// loop as the oracle's, without extended precision, so that the pass is also compared with
// the quickest straightforward way of writing it.
void LiteralRenderLensedImageInDouble(const lens::DeflectionTable& table, int lensOffsetX,
                                      int lensOffsetY, const render::PixelSource& source,
                                      const render::PixelSink& result);

}  // namespace bench
