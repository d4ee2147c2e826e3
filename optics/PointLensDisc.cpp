#include "PointLensDisc.h"

#include <cmath>
#include <numbers>

namespace optics::detail {

namespace {

constexpr double kTolerance = 1e-12;  // relative
constexpr int kMaxSimpsonDepth = 30;

// Adaptive Simpson: the difference of one panel and its two halves bounds the error.
template <class F>
double Simpson(const F& f, double a, double b, double fa, double fm, double fb, double whole,
               double tolerance, int depth) {
    const double m = 0.5 * (a + b);
    const double lm = f(0.5 * (a + m)), rm = f(0.5 * (m + b));
    const double left = (m - a) / 6 * (fa + 4 * lm + fm);
    const double right = (b - m) / 6 * (fm + 4 * rm + fb);
    const double delta = left + right - whole;
    if (depth >= kMaxSimpsonDepth || std::abs(delta) <= 15 * tolerance) {
        return left + right + delta / 15;
    }
    return Simpson(f, a, m, fa, lm, fm, left, 0.5 * tolerance, depth + 1) +
           Simpson(f, m, b, fm, rm, fb, right, 0.5 * tolerance, depth + 1);
}

// ∫ₐᵇ f to about `relative` of its value.
template <class F>
double Integrate(const F& f, double a, double b, double relative) {
    // Eight panels to start, so no feature hides between the first nodes.
    constexpr int kPanels = 8;
    double x[2 * kPanels + 1], y[2 * kPanels + 1];
    double rough = 0;
    for (int k = 0; k <= 2 * kPanels; ++k) {
        x[k] = a + (b - a) * k / (2 * kPanels);
        y[k] = f(x[k]);
        rough += std::abs(y[k]);
    }
    const double tolerance = relative * rough * (b - a) / (2 * kPanels + 1);
    double sum = 0;
    for (int k = 0; k < kPanels; ++k) {
        const double* p = y + 2 * k;
        sum += Simpson(f, x[2 * k], x[2 * k + 2], p[0], p[1], p[2],
                       (x[2 * k + 2] - x[2 * k]) / 6 * (p[0] + 4 * p[1] + p[2]),
                       tolerance / kPanels, 0);
    }
    return sum;
}

double RootOfUSquaredPlus4(double u) {
    return std::sqrt(u * u + 4);
}

}  // namespace

// A point lens magnifies a point source u away by (u² + 2)/(u√(u² + 4)), and
// ∫₀ᵁ μ(u) u du = U√(U² + 4)/2. So in polar coordinates (u, φ) about the lens the area integral
// over the disc collapses to one integral over φ of U√(U² + 4)/2 between the disc's near and far
// edge along φ; the same one-dimensional form is used by Lee et al. 2009, ApJ 695, 200.
double PointLensDiscMagnification(double u, double rho) {
    const double d = u;
    if (d > rho) {
        // φ runs to arcsin(ρ/d); with sin φ = (ρ/d) sin t the square roots at the tangents
        // become smooth, the Jacobian cancels and, with the edges u₁ < u₂ along φ,
        // μ = (4/π) ∫₀^{π/2} cos²t (u₁² + u₂² + 4) / (u₂√(u₂² + 4) + u₁√(u₁² + 4)) dt.
        const double outside = (d - rho) * (d + rho);  // d² − ρ², without cancellation
        const double ratio = rho / d;
        const auto f = [&](double t) {
            const double c = std::cos(t), s = std::sin(t);
            const double cosPhi = std::sqrt(std::max(0.0, 1 - ratio * ratio * s * s));
            const double u2 = d * cosPhi + rho * c;
            const double u1 = outside / u2;  // u₁u₂ = d² − ρ²
            return c * c * (u1 * u1 + u2 * u2 + 4) /
                   (u2 * RootOfUSquaredPlus4(u2) + u1 * RootOfUSquaredPlus4(u1));
        };
        return 4 / std::numbers::pi * Integrate(f, 0, std::numbers::pi / 2, kTolerance);
    }
    // The lens on or inside the disc: the near edge is the lens itself, and
    // μ = (2/(πρ²)) ∫₀^π U√(U² + 4)/2 dφ with the far edge U = d cos φ + √(ρ² − d² sin²φ).
    const double inside = (rho - d) * (rho + d);  // ρ² − d²
    const auto f = [&](double phi) {
        const double c = std::cos(phi);
        const double root = std::sqrt(std::max(0.0, inside + d * d * c * c));
        // Written as a quotient where d cos φ < 0, to keep its digits.
        const double far = c >= 0 ? d * c + root : inside / (root - d * c);
        return far * RootOfUSquaredPlus4(far) / (rho * rho);
    };
    // Split at π/2, where the far edge bends sharply when the lens is near the limb.
    const double half = std::numbers::pi / 2;
    return (Integrate(f, 0, half, kTolerance) + Integrate(f, half, std::numbers::pi, kTolerance)) /
           std::numbers::pi;
}

}  // namespace optics::detail
