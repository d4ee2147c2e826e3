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

// The rays of a block of frame rows: pixel k of row r sees θ = (x0 + k·step, y0 + r·step).
struct RayGrid {
    double x0, y0, step;
    int width, rows;
    double LastX() const { return x0 + (width - 1) * step; }
    double LastY() const { return y0 + (rows - 1) * step; }
};

// A block of frame rows (`out` the first, `stride` pixels apart): each pixel the source pixel
// nearest to its β, halves to even; black where β has no value or falls outside the picture.
void NearestRows(const Deflector& deflector, const SourceMapping& map, const RayGrid& grid,
                 std::uint32_t* out, std::ptrdiff_t stride);

// One row of frame pixels, seeing θ = (x0 + k·dx, y) for k = 0 … n − 1, each pixel is the mean of
// grid × grid bilinear samples whose rays are spread evenly over the pixel (grid 1: its centre
// alone). Outside the picture the source counts as black.
void BlendedRow(const Deflector& deflector, const SourceMapping& map, double x0, double dx,
                double y, int n, int grid, std::uint32_t* out);

}  // namespace optics::detail
