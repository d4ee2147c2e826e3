#pragma once

#include <cstddef>
#include <cstdint>

#include "Deflector.h"

namespace optics::detail {

// Where β falls in the source picture: sx = βx·scale + originX, and so for y.
struct SourceMapping {
    const std::uint32_t* pixels;
    int width, height;
    std::ptrdiff_t stride;
    double scale, originX, originY;
};

// One row of frame pixels, seeing θ = (x0 + k·dx, y) for k = 0 … n − 1: the source pixel
// nearest to each β, halves to even; black where β has no value or falls outside the picture.
void NearestRow(const Deflector& deflector, const SourceMapping& map, double x0, double dx,
                double y, int n, std::uint32_t* out);

// As NearestRow, but each pixel is the mean of grid × grid bilinear samples whose rays are
// spread evenly over the pixel (grid 1: its centre alone). Outside the picture the source
// counts as black.
void BlendedRow(const Deflector& deflector, const SourceMapping& map, double x0, double dx,
                double y, int n, int grid, std::uint32_t* out);

}  // namespace optics::detail
