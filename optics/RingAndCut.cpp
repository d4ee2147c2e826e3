#include "RingAndCut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CriticalChains.h"

namespace optics::detail {

namespace {

// α of an isothermal lens depends on the direction only, and the shear's share vanishes at
// the centre, so β = L − α(direction).
Vec2 CutPoint(const Deflector& d, double phi) {
    const double x = std::cos(phi), y = std::sin(phi);  // in the model's own axes
    const double psi = std::sqrt(d.q * d.q * x * x + y * y);
    const double ax = d.sieScale * std::atan(d.f * x / psi);
    const double ay = d.sieScale * std::atanh(d.f * y / psi);
    return d.lens - Vec2{d.cosAngle * ax - d.sinAngle * ay, d.sinAngle * ax + d.cosAngle * ay};
}

void FillCut(const Deflector& d, double p0, double p1, Vec2 a, Vec2 b, int depth,
             std::vector<Vec2>& out) {
    if (depth > 20 || Length(a - b) <= kMaxGap) {
        return;
    }
    const double pm = 0.5 * (p0 + p1);
    const Vec2 m = CutPoint(d, pm);
    FillCut(d, p0, pm, a, m, depth + 1, out);
    out.push_back(m);
    FillCut(d, pm, p1, m, b, depth + 1, out);
}

}  // namespace

std::vector<Vec2> RingPoints(Vec2 centre, double radius) {
    // Bounded before the cast; a valid θE gives far fewer points.
    const double wanted = std::min(1e6, std::ceil(2 * std::numbers::pi * radius / kMaxGap));
    const int count = std::max(8, static_cast<int>(wanted));
    std::vector<Vec2> points;
    for (int k = 0; k < count; ++k) {
        const double phi = 2 * std::numbers::pi * k / count;
        points.push_back(centre + Vec2{radius * std::cos(phi), radius * std::sin(phi)});
    }
    return points;
}

std::vector<Vec2> CutPoints(const Deflector& d) {
    constexpr int kStart = 64;
    std::vector<Vec2> points;
    for (int k = 0; k < kStart; ++k) {
        const double p0 = 2 * std::numbers::pi * k / kStart,
                     p1 = 2 * std::numbers::pi * (k + 1) / kStart;
        const Vec2 a = CutPoint(d, p0);
        points.push_back(a);
        FillCut(d, p0, p1, a, CutPoint(d, p1), 0, points);
    }
    return points;
}

}  // namespace optics::detail
