#pragma once

#include "lens/DeflectionTable.h"
#include "render/PixelViews.h"

// The lens model computed the literal way, in extended precision, pixel by pixel and
// with nothing kept between calls. Tests compare the program with it; benchmarks use it
// as the baseline.
namespace oracle {

// Entries 1 … 540 from θ = atan(r/1000), b = tan θ · d1, α = M / b, s = b − tan(α − θ) · d2,
// each working value stored as a double and each expression formed in long double.
lens::DeflectionTable LiteralDeflectionTable();

// Per window pixel: an arctangent, a square root, a cosine and a sine in long double, one
// table look-up, one read and one write through the pixel views.
void LiteralRenderLensedImage(const lens::DeflectionTable& table, int lensOffsetX, int lensOffsetY,
                              const render::PixelSource& source, const render::PixelSink& result);

}  // namespace oracle
