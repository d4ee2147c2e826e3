#include "ContourDisc.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "Deflector.h"
#include "PointMassImages.h"

// Contour integration after Gould & Gaucherel 1997 (ApJ 477, 580) and Dominik 1998 (A&A 333,
// L79): the images of a uniform disc are bounded by the images of its rim, so by Green's theorem
// their area is Σ ½∮ (x dy − y dx) over those image contours, each taken with the parity of its
// images. The rim is sampled adaptively with the per-arc error estimates of Bozza 2010 (MNRAS
// 408, 2188): the chord of each arc is corrected by the parabolic term from the second
// derivative, and the difference from the same correction built from the end tangents alone
// estimates what is left.

namespace optics::detail {

namespace {

using Complex = std::complex<double>;

constexpr int kFirstRimPoints = 64;
constexpr int kMostRimPoints = 16384;
constexpr double kSmallestStep = 1e-11;  // radians of the rim; below it arcs are taken as found
constexpr int kRimNewtonSteps = 40;

// The lens in Einstein radii about its centre, in complex form: ζ = z − g(z̄) with
// g(w) = Γ w + Σ mᵢ/(w − w̄ᵢ) (Γ = γ₁ + iγ₂, the point masses mᵢ at wᵢ).
struct PointMasses {
    Complex shear;
    int count = 1;
    Complex at[2];
    double mass[2] = {1, 0};

    Complex Source(Complex z) const {
        Complex zeta = z - shear * std::conj(z);
        for (int i = 0; i < count; ++i) {
            zeta -= mass[i] / std::conj(z - at[i]);
        }
        return zeta;
    }
    // g′(z̄): dζ = dz − g′ dz̄, and the Jacobian determinant is 1 − |g′|².
    Complex Slope(Complex z) const {
        Complex slope = shear;
        for (int i = 0; i < count; ++i) {
            const Complex w = std::conj(z - at[i]);
            slope -= mass[i] / (w * w);
        }
        return slope;
    }
    Complex Curvature(Complex z) const {  // g″(z̄)
        Complex curvature = 0;
        for (int i = 0; i < count; ++i) {
            const Complex w = std::conj(z - at[i]);
            curvature += 2 * mass[i] / (w * w * w);
        }
        return curvature;
    }
};

PointMasses MassesOf(const LensModel& model) {
    const Deflector d(model);
    PointMasses lens;
    lens.shear = {d.gamma1, d.gamma2};
    const auto local = [&](Vec2 p) {
        return Complex{(p.x - d.lens.x) / d.thetaE, (p.y - d.lens.y) / d.thetaE};
    };
    lens.at[0] = local(d.mass1);
    lens.mass[0] = d.thetaE1Sq / (d.thetaE * d.thetaE);
    if (model.kind == ModelKind::Binary) {
        lens.count = 2;
        lens.at[1] = local(d.mass2);
        lens.mass[1] = d.thetaE2Sq / (d.thetaE * d.thetaE);
    }
    return lens;
}

// An image of a rim point with its first two derivatives along the rim angle φ.
struct RimImage {
    Complex z, dz, d2z;
    int parity;
};

struct RimPoint {
    double phi;
    std::vector<RimImage> images;
};

struct Disc {
    const PointMassSolver& solver;
    const LensModel& model;
    PointMasses lens;
    Complex centre;  // Einstein radii about the lens
    double rho;
};

bool Polish(const PointMasses& lens, Complex zeta, Complex& z) {
    for (int step = 0; step < kRimNewtonSteps; ++step) {
        const Complex r = zeta - lens.Source(z);
        const Complex g = lens.Slope(z);
        const double jacobian = 1 - std::norm(g);
        if (jacobian == 0 || !std::isfinite(jacobian)) {
            return false;
        }
        const Complex dz = (r + g * std::conj(r)) / jacobian;
        z += dz;
        if (std::abs(dz) <= 1e-15 * (1 + std::abs(z))) {
            break;
        }
    }
    return std::abs(zeta - lens.Source(z)) <= 1e-11 * (1 + std::abs(zeta));
}

// The images of the rim point at φ; false when they break the count rule: each pair of images
// is born with opposite parities, so n₋ − n₊ stays what it is far away (masses − 1), and
// there is always an image of positive parity.
bool SolveRim(const Disc& disc, double phi, RimPoint& point) {
    const Complex e = std::polar(1.0, phi);
    const Complex zeta = disc.centre + disc.rho * e;
    const Complex w1 = Complex{0, disc.rho} * e, w2 = -disc.rho * e;  // dζ/dφ, d²ζ/dφ²
    const double thetaE = disc.model.thetaE;
    const Vec2 source{disc.model.lens.x + thetaE * zeta.real(),
                      disc.model.lens.y + thetaE * zeta.imag()};
    point.phi = phi;
    point.images.clear();
    int balance = 0;
    for (const PointImage& found : disc.solver.Solve(source)) {
        Complex z{(found.position.x - disc.model.lens.x) / thetaE,
                  (found.position.y - disc.model.lens.y) / thetaE};
        if (!Polish(disc.lens, zeta, z)) {
            continue;
        }
        const bool seen = std::any_of(point.images.begin(), point.images.end(), [&](const auto& i) {
            return std::abs(i.z - z) <= 1e-12 * (1 + std::abs(z));
        });
        if (seen) {
            continue;
        }
        const Complex g = disc.lens.Slope(z);
        const double jacobian = 1 - std::norm(g);
        RimImage image;
        image.z = z;
        image.parity = jacobian > 0 ? 1 : -1;
        // dζ = dz − g dz̄ solved for dz, then differentiated once more along φ.
        image.dz = (w1 + g * std::conj(w1)) / jacobian;
        const Complex dg = disc.lens.Curvature(z) * std::conj(image.dz);
        const double djacobian = -2 * std::real(std::conj(g) * dg);
        image.d2z = (w2 + dg * std::conj(w1) + g * std::conj(w2) - image.dz * djacobian) / jacobian;
        point.images.push_back(image);
        balance -= image.parity;
    }
    // At least one image keeps the parity of the mapping far out.
    const bool anyPositive = std::any_of(point.images.begin(), point.images.end(),
                                         [](const RimImage& i) { return i.parity > 0; });
    return anyPositive && balance == disc.lens.count - 1;
}

// What the arc of the rim from a to b adds to the images' area, and its estimated error;
// `split` when the images at its ends cannot be linked with confidence.
struct Arc {
    double area = 0;
    double error = 0;
    bool split = false;
};

double Cross(Complex a, Complex b) {  // Im(ā b)
    return a.real() * b.imag() - a.imag() * b.real();
}

Arc LinkArc(const RimPoint& a, const RimPoint& b) {
    const double h = b.phi - a.phi;
    const bool tiny = h <= kSmallestStep;
    Arc arc;
    // Pair the images of both ends by parity and nearness to where a's images are heading.
    struct Candidate {
        double distance;
        std::size_t i, j;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < a.images.size(); ++i) {
        const RimImage& from = a.images[i];
        const Complex heading = from.z + h * from.dz + 0.5 * h * h * from.d2z;
        for (std::size_t j = 0; j < b.images.size(); ++j) {
            if (b.images[j].parity == from.parity) {
                candidates.push_back({std::abs(b.images[j].z - heading), i, j});
            }
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
    std::vector<int> partnerOfA(a.images.size(), -1), partnerOfB(b.images.size(), -1);
    std::vector<double> runnerUp(a.images.size(), std::numeric_limits<double>::infinity());
    for (const Candidate& c : candidates) {
        if (partnerOfA[c.i] < 0 && partnerOfB[c.j] < 0) {
            partnerOfA[c.i] = static_cast<int>(c.j);
            partnerOfB[c.j] = static_cast<int>(c.i);
        } else if (partnerOfA[c.i] >= 0) {
            runnerUp[c.i] = std::min(runnerUp[c.i], c.distance);
        }
    }
    for (std::size_t i = 0; i < a.images.size(); ++i) {
        if (partnerOfA[i] < 0) {
            continue;
        }
        const RimImage& p = a.images[i];
        const RimImage& q = b.images[static_cast<std::size_t>(partnerOfA[i])];
        const double miss = std::abs(q.z - (p.z + h * p.dz + 0.5 * h * h * p.d2z));
        if (!tiny && !(miss < 0.25 * runnerUp[i])) {
            arc.split = true;
        }
        const Complex chord = q.z - p.z;
        // Im(z̄ₐ (z_b − zₐ)) rather than Im(z̄ₐ z_b): the rounding then scales with the chord.
        const double polygon = 0.5 * Cross(p.z, chord);
        const double h3 = h * h * h;
        const double parabolic = h3 / 24 * (Cross(p.dz, p.d2z) + Cross(q.dz, q.d2z));
        // The area between the chord and the cubic with the same end tangents.
        const Complex t0 = h * p.dz, t1 = h * q.dz;
        const double tangential =
            0.5 * (-Cross(chord, t0) / 5 + Cross(chord, t1) / 5 - Cross(t0, t1) / 30);
        arc.area += p.parity * (polygon + parabolic);
        arc.error += std::abs(parabolic - tangential);
    }
    // Images left over at one end: pairs born or merged on a critical curve within the arc.
    const bool bornAfter = b.images.size() > a.images.size();
    const RimPoint& richer = bornAfter ? b : a;
    const std::vector<int>& partner = bornAfter ? partnerOfB : partnerOfA;
    std::vector<const RimImage*> plus, minus;
    for (std::size_t k = 0; k < richer.images.size(); ++k) {
        if (partner[k] < 0) {
            (richer.images[k].parity > 0 ? plus : minus).push_back(&richer.images[k]);
        }
    }
    if (plus.size() != minus.size() || (a.images.size() == b.images.size() && !plus.empty())) {
        arc.split = true;  // images on both ends unpaired: not one crossing
        return arc;
    }
    for (std::size_t k = 0; k < plus.size(); ++k) {
        // The nearest − image closes the + one.
        std::size_t best = k;
        for (std::size_t m = k; m < minus.size(); ++m) {
            if (std::abs(minus[m]->z - plus[k]->z) < std::abs(minus[best]->z - plus[k]->z)) {
                best = m;
            }
        }
        std::swap(minus[k], minus[best]);
        const RimImage& zp = *plus[k];
        const RimImage& zm = *minus[k];
        // Near the critical point z_c the pair runs as z± = z_c ± a√τ + bτ in the rim angle τ
        // from the crossing, so their sum and difference give a√τ, b and τ; the contour turns
        // through z_c, enclosing (4/3)|Im(ā b)|τ^{3/2} beyond the chord between them.
        const Complex half = 0.5 * (zp.z - zm.z);
        const Complex spread = zp.dz - zm.dz;
        const double tau = std::abs(spread) > 0 ? std::abs(half) / std::abs(spread) : h;
        if (!tiny && tau > 1.01 * h) {
            arc.split = true;  // the pair is not about to merge within this arc
        }
        const Complex bend = 0.5 * (zp.dz + zm.dz);
        if (bornAfter) {  // the contour runs from z₋ through z_c to z₊
            const double sliver = 4.0 / 3 * Cross(half, bend) * tau;
            arc.area += 0.5 * Cross(zm.z, zp.z - zm.z) + sliver;
            arc.error += std::abs(sliver);
        } else {  // from z₊ through z_c to z₋
            const double sliver = -4.0 / 3 * Cross(half, -bend) * tau;
            arc.area += 0.5 * Cross(zp.z, zm.z - zp.z) + sliver;
            arc.error += std::abs(sliver);
        }
    }
    return arc;
}

// Solves the rim at φ, or at a point nudged off it when φ's images break the count rule.
bool SolveNear(const Disc& disc, double phi, double room, RimPoint& point) {
    for (const double nudge : {0.0, 1e-3, -2e-3, 5e-3}) {
        if (SolveRim(disc, phi + nudge * room, point)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<ContourMagnification> ContourDiscMagnification(const LensModel& model, Vec2 centre,
                                                             double radius, double tolerance) {
    return ContourDiscMagnification(PointMassSolver(model), model, centre, radius, tolerance);
}

std::optional<ContourMagnification> ContourDiscMagnification(const PointMassSolver& solver,
                                                             const LensModel& model, Vec2 centre,
                                                             double radius, double tolerance) {
    const Disc disc{
        solver, model, MassesOf(model),
        Complex{(centre.x - model.lens.x) / model.thetaE, (centre.y - model.lens.y) / model.thetaE},
        radius / model.thetaE};
    const double step = 2 * std::numbers::pi / kFirstRimPoints;
    std::vector<RimPoint> rim(kFirstRimPoints + 1);
    for (int k = 0; k < kFirstRimPoints; ++k) {
        if (!SolveNear(disc, k * step, step, rim[static_cast<std::size_t>(k)])) {
            return std::nullopt;
        }
    }
    rim.back() = rim.front();
    rim.back().phi = rim.front().phi + 2 * std::numbers::pi;

    int solved = kFirstRimPoints;
    std::vector<Arc> arcs;
    double area = 0, error = 0;
    while (true) {
        arcs.resize(rim.size() - 1);
        area = error = 0;
        bool mustSplit = false;
        for (std::size_t k = 0; k + 1 < rim.size(); ++k) {
            arcs[k] = LinkArc(rim[k], rim[k + 1]);
            area += arcs[k].area;
            error += arcs[k].error;
            mustSplit = mustSplit || arcs[k].split;
        }
        const double goal = tolerance * std::abs(area);
        if ((!mustSplit && error <= goal) || solved >= kMostRimPoints) {
            break;
        }
        // Halve every arc that cannot be linked or holds more than its share of the error.
        const double share = goal / static_cast<double>(arcs.size());
        std::vector<RimPoint> refined;
        refined.reserve(2 * rim.size());
        for (std::size_t k = 0; k + 1 < rim.size(); ++k) {
            refined.push_back(std::move(rim[k]));
            const double h = rim[k + 1].phi - refined.back().phi;
            if ((arcs[k].split || arcs[k].error > share) && h > kSmallestStep &&
                solved < kMostRimPoints) {
                RimPoint middle;
                if (!SolveNear(disc, refined.back().phi + 0.5 * h, 0.5 * h, middle)) {
                    return std::nullopt;
                }
                refined.push_back(std::move(middle));
                ++solved;
            }
        }
        refined.push_back(std::move(rim.back()));
        rim = std::move(refined);
    }
    const double discArea = std::numbers::pi * disc.rho * disc.rho;
    return ContourMagnification{area / discArea, error / std::abs(area), solved};
}

}  // namespace optics::detail
