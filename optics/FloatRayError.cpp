#include "FloatRayError.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace optics::detail {

namespace {

// Float's unit roundoff: one rounding moves a value by at most this much of itself.
constexpr double kRoundoff = 0x1p-24;
// The terms below add up first-order roundings; a quarter more covers the higher orders and the
// rounding of the comparison itself.
constexpr double kSafety = 1.25;
// Wider than this for typical rays, many vectors would be worked out again in doubles.
constexpr double kWidestUsable = 0x1p-7;
// Rays landing within this margin of the picture can still round into it.
constexpr double kMargin = 2;

struct Range {
    double low, high;
    double Magnitude() const { return std::max(std::abs(low), std::abs(high)); }
};

// The values a line of each of two rows takes between two θx; all are affine, so the corners
// hold the extremes.
Range Across(RowLine first, RowLine last, double from, double to) {
    const double corners[] = {first.At(from), first.At(to), last.At(from), last.At(to)};
    return {*std::min_element(std::begin(corners), std::end(corners)),
            *std::max_element(std::begin(corners), std::end(corners))};
}

}  // namespace

UnlensedRow UnlensedRowOf(const Deflector& dfl, const SourceMapping& map, double y) {
    // β = θ − γ·(θ − L) for the shear's matrix γ = [[γ1, γ2], [γ2, −γ1]].
    const double s = map.scale;
    const double dy = y - dfl.lens.y;
    return {{s * (1 - dfl.gamma1), map.originX + s * (dfl.gamma1 * dfl.lens.x - dfl.gamma2 * dy)},
            {-s * dfl.gamma2, map.originY + s * (y + dfl.gamma2 * dfl.lens.x + dfl.gamma1 * dy)}};
}

// The float lanes work out, per mass m at distance d = θ − m and row by row:
//     q = (θE_m²·scale) / (dx² + dy²),   s = t − Σ q·d   (fused multiply-adds),
// with t from UnlensedRow. t and dx are rounded from doubles once per span and their offsets
// j·step within it once each; dy once per row. With ε float's unit roundoff, Od = (span − 1)·step
// and Ot the largest offset of t, counting roundings:
//   t is off by at most ε(2|t| + 2·Ot);
//   dx by ε(2|dx| + 2·Od), dy by ε|dy|, so q by ε(8 + 4·Od·|dx|/|d|²) of itself;
//   q·dx then by ε(10·q|dx| + 6·q·Od), q·dy by ε(9·q|dy| + 2·q·Od);
//   each multiply-add by ε of its result: |s|, and |t| + q|d| before the binary's second mass.
FloatRayError FloatRayErrorOf(const Deflector& dfl, const SourceMapping& map, const RayGrid& grid,
                              int span) {
    if (dfl.kind != ModelKind::Point && dfl.kind != ModelKind::Binary) {
        return {};
    }
    if (map.width >= (1 << 22) || map.height >= (1 << 22)) {
        return {};  // the rounding by adding 1.5·2^23 needs positions below 2^22
    }
    const UnlensedRow first = UnlensedRowOf(dfl, map, grid.y0);
    const UnlensedRow last = UnlensedRowOf(dfl, map, grid.LastY());
    const double offsets = (span - 1) * grid.step;
    const double end = grid.LastX() + span * grid.step;
    const Range tx = Across(first.x, last.x, grid.x0, end);
    const Range ty = Across(first.y, last.y, grid.x0, end);
    const Range sx{-kMargin, map.width - 1 + kMargin}, sy{-kMargin, map.height - 1 + kMargin};
    const double tMax = std::max(tx.Magnitude(), ty.Magnitude());
    const double tOffsets = std::max(std::abs(first.x.slope), std::abs(first.y.slope)) * offsets;
    const double sMax = std::max(sx.Magnitude(), sy.Magnitude());
    const int masses = dfl.kind == ModelKind::Binary ? 2 : 1;

    FloatRayError error;
    error.base = kSafety * kRoundoff * ((1 + masses) * tMax + 2 * tOffsets + sMax);
    error.perDeflection = kSafety * kRoundoff * (10 + masses);
    error.reach = 6 * offsets / (10 + masses);  // ε·6·q·Od, in units of perDeflection·q

    // Whether floats are worth it: the bound of a ray whose deflection is the Einstein radius,
    // as most rays that land in the picture are deflected by about that much or less. (Rays
    // right by a mass have wider bounds, and are few.)
    const double typical = map.scale * dfl.thetaE;
    const double wide =
        error.base + masses * error.perDeflection * (typical + error.reach * map.scale);
    error.usable = std::isfinite(wide) && wide <= kWidestUsable;
    return error;
}

}  // namespace optics::detail
