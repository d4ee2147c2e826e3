// Critical curves of point masses by Witt's method (H. J. Witt 1990, A&A 236, 311). With z the
// image position in Einstein radii and Γ = γ₁ + iγ₂ the shear, β = z − Σ mᵢ/(z̄ − z̄ᵢ) − Γz̄ and
// det A = 1 − |∂β/∂z̄|². So z is critical exactly when Σ mᵢ/(z − zᵢ)² = Γ̄ + e^{iφ} for some
// phase φ: times Π(z − zᵢ)² a polynomial of degree 2N. As φ goes once round, its roots trace
// every critical curve; a root that comes back as another root continues into it, so each cycle
// of that permutation is one closed curve.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "ComplexPolynomial.h"
#include "CriticalChains.h"

namespace optics::detail {

namespace {

constexpr int kSweepStartSamples = 256;
constexpr int kMaxSweepDepth = 48;
// A bound on memory and time whatever the lens; in-range lenses need far fewer samples.
constexpr std::size_t kMaxSamples = std::size_t{1} << 19;
constexpr std::size_t kMaxRoots = 4;  // two masses

// |z|², without the square root std::norm takes.
double Norm(Complex z) {
    return z.real() * z.real() + z.imag() * z.imag();
}

double LengthSquared(Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

struct Root {
    Complex z;  // in Einstein radii from the lens centre
    Vec2 theta, beta;
};

// The critical points of one phase, ordered so that each continues its predecessor's.
struct Sample {
    double phi = 0;
    std::array<Root, kMaxRoots> roots{};
};

// What the chains take of a sample.
struct Stored {
    std::array<Vec2, kMaxRoots> theta, beta;
};

Stored Store(const Sample& s) {
    Stored stored;
    for (std::size_t k = 0; k < kMaxRoots; ++k) {
        stored.theta[k] = s.roots[k].theta;
        stored.beta[k] = s.roots[k].beta;
    }
    return stored;
}

class PhaseSweep {
public:
    explicit PhaseSweep(const Deflector& deflector)
        : d_(deflector), gammaBar_(deflector.gamma1, -deflector.gamma2) {
        const int masses = d_.kind == ModelKind::Binary ? 2 : 1;
        const double e2 = d_.thetaE * d_.thetaE;
        const Vec2 at[2] = {d_.mass1, d_.mass2};
        const double weight[2] = {d_.thetaE1Sq / e2, d_.thetaE2Sq / e2};
        for (int i = 0; i < masses; ++i) {
            const Vec2 w = (1 / d_.thetaE) * (at[i] - d_.lens);
            masses_.push_back({Complex(w.x, w.y), weight[i]});
        }
        // Σ mᵢ Π_{j≠i} (z − zⱼ)² and Π (z − zᵢ)².
        squares_ = {Complex(1)};
        for (const Mass& m : masses_) {
            squares_ = Multiply(squares_, Square(m.z));
        }
        for (std::size_t i = 0; i < masses_.size(); ++i) {
            Polynomial term{Complex(masses_[i].m)};
            for (std::size_t j = 0; j < masses_.size(); ++j) {
                if (j != i) {
                    term = Multiply(term, Square(masses_[j].z));
                }
            }
            weighted_ = Add(weighted_, term);
        }
        count_ = 2 * masses_.size();
    }

    std::size_t Count() const { return count_; }

    // All critical points of phase φ, from the polynomial.
    Sample At(double phi) const {
        const Complex c = Phase(phi);
        const std::vector<Complex> z = Roots(Add(weighted_, Scale(squares_, -c)));
        Sample sample;
        sample.phi = phi;
        for (std::size_t k = 0; k < count_ && k < z.size(); ++k) {
            Complex root = z[k];
            Polish(root, c, 3);
            Place(root, sample.roots[k]);
        }
        return sample;
    }

    // The critical points of phase φ by Newton's method from guesses near them, far cheaper than
    // the polynomial; that is the fallback unless every root converges and all stay apart (then
    // they are all the roots, each continuing its guess).
    Sample Near(double phi, const std::array<Complex, kMaxRoots>& guesses) const {
        const Complex c = Phase(phi);
        Sample sample;
        sample.phi = phi;
        for (std::size_t k = 0; k < count_; ++k) {
            Complex root = guesses[k];
            if (!Polish(root, c, 8)) {
                return At(phi);
            }
            for (std::size_t j = 0; j < k; ++j) {
                if (Norm(root - sample.roots[j].z) < 1e-18) {
                    return At(phi);
                }
            }
            Place(root, sample.roots[k]);
        }
        return sample;
    }

    Sample Between(const Sample& a, const Sample& b) const {
        std::array<Complex, kMaxRoots> guesses{};
        for (std::size_t k = 0; k < count_; ++k) {
            guesses[k] = 0.5 * (a.roots[k].z + b.roots[k].z);
        }
        return Near(0.5 * (a.phi + b.phi), guesses);
    }

    Sample After(const Sample& a, double phi) const {
        std::array<Complex, kMaxRoots> guesses{};
        for (std::size_t k = 0; k < count_; ++k) {
            guesses[k] = a.roots[k].z;
        }
        return Near(phi, guesses);
    }

private:
    struct Mass {
        Complex z;
        double m;
    };

    static Polynomial Square(Complex at) { return {at * at, -2.0 * at, Complex(1)}; }

    Complex Phase(double phi) const { return gammaBar_ + std::polar(1.0, phi); }

    void Place(Complex z, Root& root) const {
        root.z = z;
        root.theta = d_.lens + d_.thetaE * Vec2{z.real(), z.imag()};
        root.beta = Beta(d_, root.theta);
    }

    // Newton's method on Σ mᵢ/(z − zᵢ)² − c, better conditioned than the polynomial; each step
    // kept only where it lowers the residual. True when the last step was negligible.
    bool Polish(Complex& z, Complex c, int steps) const {
        auto residual = [&](Complex at, Complex& slope) {
            Complex value = -c;
            slope = 0;
            for (const Mass& m : masses_) {
                const Complex offset = at - m.z;
                const Complex inverse = std::conj(offset) / Norm(offset);
                value += m.m * inverse * inverse;
                slope -= 2 * m.m * inverse * inverse * inverse;
            }
            return value;
        };
        Complex slope;
        Complex value = residual(z, slope);
        for (int step = 0; step < steps; ++step) {
            const Complex next = z - value * std::conj(slope) / Norm(slope);
            Complex nextSlope;
            const Complex nextValue = residual(next, nextSlope);
            if (!(Norm(nextValue) < Norm(value))) {
                return Norm(value) < 1e-20;
            }
            const bool settled = Norm(next - z) <= 1e-26 * std::max(1.0, Norm(z));
            z = next;
            value = nextValue;
            slope = nextSlope;
            if (settled) {
                return true;
            }
        }
        return false;
    }

    const Deflector& d_;
    Complex gammaBar_;
    std::vector<Mass> masses_;
    Polynomial squares_, weighted_;
    std::size_t count_ = 0;
};

// The squared distance from root k to its nearest other root (squared, as every distance
// compared here: no square roots in the inner loops).
double NearestOtherSquared(const Sample& s, std::size_t k, std::size_t count) {
    double nearest = INFINITY;
    for (std::size_t j = 0; j < count; ++j) {
        if (j != k) {
            nearest = std::min(nearest, Norm(s.roots[k].z - s.roots[j].z));
        }
    }
    return nearest;
}

// Reorders b's roots so that each is the nearest continuation of a's root of the same index
// (the permutation with the smallest largest step; there are at most 24).
void Align(const Sample& a, Sample& b, std::size_t count) {
    // Each root within a quarter of its distance to any other from its namesake: then it is
    // nearer its namesake than any other root (the usual case, as Between keeps the order).
    bool kept = true;
    for (std::size_t k = 0; k < count && kept; ++k) {
        kept = 16 * Norm(a.roots[k].z - b.roots[k].z) <= NearestOtherSquared(a, k, count);
    }
    if (kept) {
        return;
    }
    std::array<std::size_t, kMaxRoots> order{0, 1, 2, 3};
    std::array<std::size_t, kMaxRoots> best = order;
    double bestStep = INFINITY;
    do {
        double step = 0;
        for (std::size_t k = 0; k < count; ++k) {
            step = std::max(step, Norm(a.roots[k].z - b.roots[order[k]].z));
        }
        if (step < bestStep) {
            bestStep = step;
            best = order;
        }
    } while (std::next_permutation(order.begin(), order.begin() + static_cast<long>(count)));
    const Sample copy = b;
    for (std::size_t k = 0; k < count; ++k) {
        b.roots[k] = copy.roots[best[k]];
    }
}

// Fine when every root moves at most kMaxGap in both planes, and by less than a quarter of its
// distance to the nearest other root at either end: then no other root can be nearer, and the
// continuation cannot be mistaken.
bool Fine(const Sample& a, const Sample& b, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        const Root &p = a.roots[k], &r = b.roots[k];
        if (!(LengthSquared(p.theta - r.theta) <= kMaxGap * kMaxGap &&
              LengthSquared(p.beta - r.beta) <= kMaxGap * kMaxGap &&
              16 * Norm(p.z - r.z) <=
                  std::min(NearestOtherSquared(a, k, count), NearestOtherSquared(b, k, count)))) {
            return false;
        }
    }
    return true;
}

// Aligns b to a, then fills in samples between them (in order, into out) until every step is
// fine; the depth and the whole number of samples are bounded.
void Refine(const PhaseSweep& sweep, const Sample& a, Sample& b, int depth,
            std::vector<Stored>& out) {
    Align(a, b, sweep.Count());
    if (depth >= kMaxSweepDepth || out.size() >= kMaxSamples || Fine(a, b, sweep.Count())) {
        return;
    }
    Sample middle = sweep.Between(a, b);
    Refine(sweep, a, middle, depth + 1, out);
    out.push_back(Store(middle));
    Refine(sweep, middle, b, depth + 1, out);
}

}  // namespace

std::vector<CriticalChain> PointMassCriticalCurves(const Deflector& deflector) {
    const PhaseSweep sweep(deflector);
    const std::size_t count = sweep.Count();
    const Sample first = sweep.At(0);
    for (std::size_t k = 0; k < count; ++k) {
        if (!std::isfinite(first.roots[k].beta.x) || !std::isfinite(first.roots[k].beta.y)) {
            return {};  // no lens a model's ranges allow; nothing to trace
        }
    }
    std::vector<Stored> samples{Store(first)};
    Sample previous = first;
    Sample end = first;  // one turn on: the same roots, in the order they arrive in
    end.phi = 2 * std::numbers::pi;
    for (int k = 1; k <= kSweepStartSamples; ++k) {
        Sample next = k < kSweepStartSamples
                          ? sweep.After(previous, 2 * std::numbers::pi * k / kSweepStartSamples)
                          : end;
        Refine(sweep, previous, next, 0, samples);
        if (k < kSweepStartSamples) {
            samples.push_back(Store(next));
            previous = next;
        } else {
            end = next;
        }
    }
    // Root k ends its turn as root next[k] of the first sample.
    std::array<std::size_t, kMaxRoots> next{};
    for (std::size_t k = 0; k < count; ++k) {
        for (std::size_t j = 0; j < count; ++j) {
            if (end.roots[k].z == first.roots[j].z) {
                next[k] = j;
            }
        }
    }
    std::vector<CriticalChain> chains;
    std::array<bool, kMaxRoots> used{};
    for (std::size_t first = 0; first < count; ++first) {
        if (used[first]) {
            continue;
        }
        CriticalChain chain;
        std::size_t k = first;
        do {
            used[k] = true;
            for (const Stored& s : samples) {
                chain.critical.push_back(s.theta[k]);
                chain.caustic.push_back(s.beta[k]);
            }
            k = next[k];
        } while (!used[k]);
        Thin(chain);
        chains.push_back(std::move(chain));
    }
    return chains;
}

}  // namespace optics::detail
