#pragma once

#include <cstddef>
#include <cstdint>

#include "Deflector.h"

namespace optics::detail {

// β for the n rays θ = (x0 + k·dx, y), k = 0 … n − 1. A ray without β gets NaN in both.
void ShootRow(const Deflector& deflector, double x0, double dx, double y, int n, double* betaX,
              double* betaY);

// β for the n rays θ = (thetaX[k], thetaY[k]), as ShootRow.
void ShootPoints(const Deflector& deflector, const double* thetaX, const double* thetaY, int n,
                 double* betaX, double* betaY);

// Where β falls in the source picture: sx = βx·scale + originX, and so for y.
struct SourceMapping {
    const std::uint32_t* pixels;
    int width, height;
    std::ptrdiff_t stride;
    double scale, originX, originY;
};

// The index (v·stride + u) of the source pixel nearest to each β, halves to even; −1 where β
// has no value or falls outside the picture.
void NearestIndices(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                    std::int32_t* index);

// Adds weight × the bilinear sample at each β to the channel sums; outside the picture the
// source counts as black.
void AddBilinear(const SourceMapping& map, const double* betaX, const double* betaY, int n,
                 double weight, double* red, double* green, double* blue);

// 0xffRRGGBB from the channel sums, each rounded and kept within 0 … 255.
void PackPixels(const double* red, const double* green, const double* blue, int n,
                std::uint32_t* out);

}  // namespace optics::detail
