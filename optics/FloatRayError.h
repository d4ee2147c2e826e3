#pragma once

#include "Deflector.h"
#include "FrameRow.h"

namespace optics::detail {

// The unlensed source position of the rays θ = (θx, y) of one row, with the external shear
// worked in: t = β·scale + origin for α = shear alone, which is affine in θx. Nearest rows in
// float lanes take t from here and subtract the masses' deflections.
struct RowLine {
    double slope, intercept;
    double At(double thetaX) const { return slope * thetaX + intercept; }
};
struct UnlensedRow {
    RowLine x, y;
};
UnlensedRow UnlensedRowOf(const Deflector& deflector, const SourceMapping& map, double y);

// How far from the exact one a source position may lie when a row of nearest rays is worked
// out in float lanes (NearestRow.cpp; its order of operations is what this bounds). Only rays
// that land near the picture, in [−2, width + 1] × [−2, height + 1], count: farther out a
// pixel is black however its position rounds. With q·d a mass's deflection in source pixels
// (q = θE²·scale/|d|², its deflection's gradient), a ray's bound is
//     base + perDeflection · Σ q·(|dx| + |dy| + reach),
// summed over the masses. `usable` is false where no bound is known (models whose deflection
// does not fall off with distance) or where it would be so wide (tiny Einstein radii, extreme
// zoom) that doubles are quicker.
struct FloatRayError {
    bool usable = false;
    double base = 0;
    double perDeflection = 0;
    double reach = 0;  // the bound's term in q alone, as a length
};

// For the grid's rays, worked out along each row from a start taken in doubles every `span`
// rays (the last span may run past the row's end).
FloatRayError FloatRayErrorOf(const Deflector& deflector, const SourceMapping& map,
                              const RayGrid& grid, int span);

}  // namespace optics::detail
