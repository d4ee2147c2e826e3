// The critical curve of an isothermal lens in closed form. Its potential grows linearly with
// the radius, so its Hessian at angle ϑ and radius r is (k(ϑ)/r)·t tᵀ with t the tangential unit
// vector and k = θE·q/√(q² cos²ϑ′ + sin²ϑ′) (ϑ′ in the lens's own axes). With the shear's
// M = 1 − Γ, det A = det M − (k/r)·tᵀ adj(M) t = (1 − γ²) − (k/r)(1 − γ₁ cos 2ϑ − γ₂ sin 2ϑ),
// which vanishes at exactly one radius per direction.
#include <cmath>
#include <numbers>

#include "CriticalChains.h"

namespace optics::detail {

namespace {

constexpr int kCurveStartSamples = 256;
constexpr int kMaxCurveDepth = 30;
// A bound on memory and time whatever the lens; in-range lenses need far fewer points.
constexpr std::size_t kMaxPoints = std::size_t{1} << 21;

struct Point {
    double angle;
    Vec2 theta, beta;
};

Point CriticalAt(const Deflector& d, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double ownC = d.cosAngle * c + d.sinAngle * s, ownS = -d.sinAngle * c + d.cosAngle * s;
    const double q = d.kind == ModelKind::Sie ? d.q : 1;
    const double k = d.thetaE * q / std::sqrt(q * q * ownC * ownC + ownS * ownS);
    const double shear = 1 - d.gamma1 * (c * c - s * s) - d.gamma2 * (2 * c * s);
    const double r = k * shear / (1 - d.gamma1 * d.gamma1 - d.gamma2 * d.gamma2);
    const Vec2 theta = d.lens + Vec2{r * c, r * s};
    return {angle, theta, Beta(d, theta)};
}

void Refine(const Deflector& d, const Point& a, const Point& b, int depth, CriticalChain& out) {
    if (depth >= kMaxCurveDepth || out.critical.size() >= kMaxPoints ||
        (Length(a.theta - b.theta) <= kMaxGap && Length(a.beta - b.beta) <= kMaxGap)) {
        return;
    }
    const Point middle = CriticalAt(d, 0.5 * (a.angle + b.angle));
    Refine(d, a, middle, depth + 1, out);
    out.critical.push_back(middle.theta);
    out.caustic.push_back(middle.beta);
    Refine(d, middle, b, depth + 1, out);
}

}  // namespace

CriticalChain IsothermalCriticalCurve(const Deflector& deflector) {
    CriticalChain chain;
    const Point first = CriticalAt(deflector, 0);
    Point previous = first;
    for (int k = 1; k <= kCurveStartSamples; ++k) {
        chain.critical.push_back(previous.theta);
        chain.caustic.push_back(previous.beta);
        const Point next =
            k < kCurveStartSamples
                ? CriticalAt(deflector, 2 * std::numbers::pi * k / kCurveStartSamples)
                : first;
        Point end = next;
        end.angle = 2 * std::numbers::pi * k / kCurveStartSamples;
        Refine(deflector, previous, end, 0, chain);
        previous = end;
    }
    Thin(chain);
    return chain;
}

}  // namespace optics::detail
