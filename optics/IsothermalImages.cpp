#include "IsothermalImages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "LensEquation.h"

namespace optics::detail {

namespace {

constexpr int kStartIntervals = 32;
// 2π/32 halved 46 times is about 3e-15 rad, the spacing of doubles near 2π.
constexpr int kMaxIntervalDepth = 46;
// A safety net only: no lens in range comes near it, but rounding noise must not run away.
constexpr int kMaxIntervals = 100000;
constexpr double kRounding = 16 * std::numeric_limits<double>::epsilon();

double Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

double Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The lens seen along the direction φ from its centre.
struct Ray {
    double phi = 0;
    Vec2 e;     // (cos φ, sin φ)
    Vec2 u;     // (I − Γ)e: along this direction β − L = r·u − α(φ)
    Vec2 b;     // β − L + α(φ), so that r·u = b at an image
    double f;   // F = u × b
    double df;  // dF/dφ
};

class Search {
public:
    Search(const Deflector& d, Vec2 source) : d_(d), c_(source - d.lens) {
        // Below 1e-9 the ellipticity's share of α is lost in the rounding of α itself; the
        // search then takes the SIS's direction function, and Newton's method restores the
        // ellipse. Only sources within about 1e-9·θE of the centre notice.
        round_ = d.kind == ModelKind::Sis || 1 - d.q < 1e-9;
        const double q = round_ ? 1 : d.q;
        const double gamma = std::hypot(d.gamma1, d.gamma2);
        const double g = 1 + gamma;  // bounds |u|, |u′| and |u″|
        const double thetaE = d.thetaE;
        // δα = α − θE·e, the departure from the SIS. Its derivative is (w − θE)·e⊥ with
        // w = θE·q/ψ in [θE·q, θE], so |δα′| ≤ θE(1 − q); each component of the odd function δα
        // vanishes within π/2 of any φ, so |δα| ≤ θE(1 − q)·π/√2; and
        // |w′| = θE·q(1 − q²)|sin φ′ cos φ′|/ψ³ ≤ θE(1 − q²)/(2q), using ψ² ≥ 2q|sin φ′ cos φ′|
        // and ψ ≥ q.
        const double d1 = thetaE * (1 - q);
        const double d0 = d1 * std::numbers::pi / std::numbers::sqrt2;
        const double d2 = (round_ ? 0 : thetaE * (1 - q * q) / (2 * q)) + d1;
        const double cLength = Length(c_);
        // F = u × c − θE·(Γe) × e + u × δα, and (Γe) × e = γ·sin(2φ − 2χ).
        maxSlope_ = g * cLength + 2 * gamma * thetaE + g * (d0 + d1);
        maxCurvature_ = g * cLength + 4 * gamma * thetaE + g * (d0 + 2 * d1 + d2);
        tolerance_ =
            kRounding * (g * cLength + g * gamma * thetaE + g * d0 + (round_ ? 0 : 2 * g * thetaE));
    }

    Ray At(double phi) const {
        Ray ray;
        ray.phi = phi;
        ray.e = {std::cos(phi), std::sin(phi)};
        const Vec2 e = ray.e, n{-e.y, e.x};
        const Vec2 shearE = Shear(e), shearN = Shear(n);
        ray.u = e - shearE;
        const Vec2 uN = n - shearN;  // u′
        double w;
        const Vec2 departure = Departure(e, w);
        ray.b = c_ + d_.thetaE * e + departure;
        // The θE·e parts cancel exactly in u × b; leaving them out keeps F as precise as the
        // terms that remain, however small the shear and the ellipticity.
        ray.f = Cross(ray.u, c_) - d_.thetaE * Cross(shearE, e) + Cross(ray.u, departure);
        // F′ = u′ × b + u × (w·e⊥), written the same way.
        ray.df = Cross(uN, c_) + Cross(uN, departure) + (w - d_.thetaE) -
                 d_.thetaE * Cross(shearN, e) - w * Cross(shearE, n);
        return ray;
    }

    // F vanishes for every φ: a round lens without shear, the source at its centre.
    bool Degenerate() const { return maxSlope_ == 0; }

    // Every ray along which an image may lie: the zero of F in each bracket that holds exactly
    // one, and the middle of any interval at the finest level that could hold a double zero.
    std::vector<Ray> Zeros() const {
        struct Interval {
            Ray a, b;
            int depth;
        };
        std::vector<Interval> stack;
        const double start = 0.1234;  // off the symmetry axes of the lens
        const Ray first = At(start);
        Ray previous = first;
        for (int k = 1; k <= kStartIntervals; ++k) {
            Ray next;
            if (k == kStartIntervals) {
                next = first;  // the same values at the end as at the start
                next.phi = start + 2 * std::numbers::pi;
            } else {
                next = At(start + 2 * std::numbers::pi * k / kStartIntervals);
            }
            stack.push_back({previous, next, 0});
            previous = next;
        }
        std::vector<Ray> zeros;
        int intervals = 0;
        while (!stack.empty()) {
            const Interval in = stack.back();
            stack.pop_back();
            ++intervals;
            const double h = in.b.phi - in.a.phi;
            const Ray m = At(0.5 * (in.a.phi + in.b.phi));
            // |F| on the interval is at least |F(m)| − max|F′|·h/2.
            if (std::abs(m.f) > 0.5 * h * maxSlope_ + tolerance_) {
                continue;
            }
            // A zero on the boundary belongs to the interval it starts.
            const bool signChange =
                in.a.f == 0 || (in.a.f < 0 && in.b.f > 0) || (in.a.f > 0 && in.b.f < 0);
            // F′ keeps its sign: at most one zero, and it is there exactly when F changes sign.
            if (std::abs(m.df) > 0.5 * h * maxCurvature_ + tolerance_) {
                if (signChange) {
                    zeros.push_back(Refine(in.a, in.b));
                }
                continue;
            }
            const bool finest = in.depth >= kMaxIntervalDepth || intervals >= kMaxIntervals ||
                                m.phi <= in.a.phi || m.phi >= in.b.phi;
            if (finest) {
                if (signChange) {
                    zeros.push_back(Refine(in.a, in.b));
                } else if (std::abs(m.f) <= tolerance_ &&
                           (zeros.empty() || m.phi - zeros.back().phi > 1e-9)) {
                    // A double zero, the source on the caustic; a run of such intervals, where
                    // rounding hides F, gives one.
                    zeros.push_back(m);
                }
                continue;
            }
            stack.push_back({m, in.b, in.depth + 1});
            stack.push_back({in.a, m, in.depth + 1});
        }
        return zeros;
    }

private:
    Vec2 Shear(Vec2 v) const {
        return {d_.gamma1 * v.x + d_.gamma2 * v.y, d_.gamma2 * v.x - d_.gamma1 * v.y};
    }

    // α(φ) − θE·e of the isothermal lens without shear, and w with α′ = w·e⊥.
    Vec2 Departure(Vec2 e, double& w) const {
        if (round_) {
            w = d_.thetaE;
            return {0, 0};
        }
        const double ca = d_.cosAngle, sa = d_.sinAngle;
        const double x = ca * e.x + sa * e.y;
        const double y = -sa * e.x + ca * e.y;
        const double psi = std::sqrt(d_.q * d_.q * x * x + y * y);
        const double ax = d_.sieScale * std::atan(d_.f * x / psi) - d_.thetaE * x;
        const double ay = d_.sieScale * std::atanh(d_.f * y / psi) - d_.thetaE * y;
        w = d_.thetaE * d_.q / psi;
        return {ca * ax - sa * ay, sa * ax + ca * ay};
    }

    // The zero of F in [a, b], where F changes sign and is monotone: Newton's method kept
    // inside a shrinking bracket.
    Ray Refine(const Ray& a, const Ray& b) const {
        if (a.f == 0) {
            return a;
        }
        if (b.f == 0) {
            return b;
        }
        double lo = a.phi, hi = b.phi;
        const bool loNegative = a.f < 0;
        Ray best = std::abs(a.f) < std::abs(b.f) ? a : b;
        double x = 0.5 * (lo + hi);
        for (int step = 0; step < 100; ++step) {
            const Ray r = At(x);
            if (std::abs(r.f) < std::abs(best.f)) {
                best = r;
            }
            if (r.f == 0) {
                break;
            }
            ((r.f < 0) == loNegative ? lo : hi) = x;
            if (!(hi - lo > 4 * std::numeric_limits<double>::epsilon() * std::abs(x))) {
                break;
            }
            double next = r.df != 0 ? x - r.f / r.df : lo;
            if (!(next > lo && next < hi)) {
                next = 0.5 * (lo + hi);
            }
            if (next <= lo || next >= hi) {
                break;
            }
            x = next;
        }
        return best;
    }

    const Deflector& d_;
    Vec2 c_;  // β − L
    bool round_;
    double maxSlope_, maxCurvature_;  // bounds on |F′| and |F″| over every φ
    double tolerance_;                // rounding in F and F′
};

}  // namespace

PointImages FindIsothermalImages(const Deflector& deflector, Vec2 source) {
    const Search search(deflector, source);
    if (search.Degenerate()) {
        return {{}, std::numeric_limits<double>::infinity()};  // the Einstein ring
    }
    std::vector<Vec2> found;
    for (const Ray& ray : search.Zeros()) {
        const double r = Dot(ray.u, ray.b) / Dot(ray.u, ray.u);
        if (r > 0 && std::isfinite(r)) {
            found.push_back(deflector.lens + r * ray.e);
        }
    }
    PointImages result;
    for (std::size_t k = 0; k < found.size(); ++k) {
        // Newton's step may not carry an image towards its neighbour: near a caustic two
        // images lie close, and the lens equation there is nearly singular.
        double gap = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < found.size(); ++j) {
            if (j != k) {
                gap = std::min(gap, Length(found[j] - found[k]));
            }
        }
        Vec2 theta = found[k];
        Vec2 polished = theta;
        if (SolveLensEquation(deflector, source, polished) &&
            Length(polished - theta) < 0.25 * gap) {
            theta = polished;
        }
        const double same = 1e-12 * (Length(theta - deflector.lens) + deflector.thetaE);
        const bool known = std::any_of(
            result.images.begin(), result.images.end(),
            [&](const PointImage& image) { return Length(image.position - theta) < same; });
        Jacobian g;
        if (known || !deflector.DeflectionGradient(theta, g)) {
            continue;
        }
        const Jacobian a{1 - g.xx, -g.xy, -g.yx, 1 - g.yy};
        result.images.push_back({theta, a.Magnification()});
    }
    std::sort(result.images.begin(), result.images.end(),
              [](const PointImage& a, const PointImage& b) {
                  return std::abs(a.magnification) > std::abs(b.magnification);
              });
    for (const PointImage& image : result.images) {
        result.totalMagnification += std::abs(image.magnification);
    }
    return result;
}

}  // namespace optics::detail
