#include "PointMassImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Deflector.h"

namespace optics::detail {

namespace {

constexpr int kPolishSteps = 60;
constexpr int kHalvings = 8;
// A polished root is an image when the lens equation holds to this fraction of the size of its
// terms: a thousand times rounding, yet far below the residual of a spurious root even for a
// source 1e-3 px outside a fold at θE = 2000 px (there the residual is about 5e-7 θE).
constexpr double kResidual = 1e-11;
// Two polished roots closer than this part of their distance from the nearest mass, or than
// the step Newton's method would still take, are one image; images either side of a fold
// 1e-3 px away at θE = 2000 px lie about 1e-3 θE apart.
constexpr double kSameImage = 1e-9;

// |z| to within a factor √2, without the cost of hypot: a scale for tolerances.
double Size(Complex z) {
    return std::abs(z.real()) + std::abs(z.imag());
}

Complex ToComplex(Vec2 v) {
    return {v.x, v.y};
}

void SortByBrightness(std::vector<PointImage>& images) {
    std::sort(images.begin(), images.end(), [](const PointImage& a, const PointImage& b) {
        return std::abs(a.magnification) > std::abs(b.magnification);
    });
}

}  // namespace

bool IsPointMass(const LensModel& model) {
    return model.kind == ModelKind::Point || model.kind == ModelKind::Binary;
}

PointMassSolver::PointMassSolver(const LensModel& model) : model_(model) {
    const Deflector deflector(model);
    const double gammaAngle = 2 * model.shearAngleDeg * std::numbers::pi / 180;
    shear_ = std::polar(model.shear, gammaAngle);
    if (model.kind == ModelKind::Binary) {
        count_ = 2;
        masses_[0] = deflector.mass1;
        masses_[1] = deflector.mass2;
        mass_[0] = 1 / (1 + model.massRatio);
        mass_[1] = model.massRatio / (1 + model.massRatio);
        // About the midpoint the coefficients are smallest; should a root be lost to
        // rounding there, each mass in turn is the origin.
        frames_.push_back(MakeFrame(0.5 * (masses_[0] + masses_[1])));
        frames_.push_back(MakeFrame(masses_[0]));
        frames_.push_back(MakeFrame(masses_[1]));
    } else {
        count_ = 1;
        masses_[0] = masses_[1] = model.lens;
        mass_[0] = 1;
        mass_[1] = 0;
        if (model.shear != 0) {
            frames_.push_back(MakeFrame(model.lens));
        }
    }
}

PointMassSolver::Frame PointMassSolver::MakeFrame(Vec2 origin) const {
    Frame frame;
    frame.origin = origin;
    frame.shearShift = shear_ * std::conj(ToComplex(origin - model_.lens)) / model_.thetaE;
    frame.poles = {Complex{1}};
    for (int k = 0; k < count_; ++k) {
        frame.position.push_back(ToComplex(masses_[k] - origin) / model_.thetaE);
        frame.poles = Multiply(frame.poles, {-frame.position.back(), 1});
    }
    for (int k = 0; k < count_; ++k) {
        Polynomial others{Complex{mass_[k]}};
        for (int j = 0; j < count_; ++j) {
            if (j != k) {
                others = Multiply(others, {-frame.position[j], 1});
            }
        }
        frame.residues = Add(frame.residues, others);
    }
    return frame;
}

int PointMassSolver::Degree() const {
    if (frames_.empty()) {
        return 0;
    }
    return model_.shear != 0 ? (count_ + 1) * (count_ + 1) : count_ * count_ + 1;
}

PointMassSolver::CountRule PointMassSolver::Rule() const {
    if (count_ == 1) {
        return {2, model_.shear != 0 ? 4 : 2, 0};
    }
    // Two masses: five at most (Witt & Mao 1995, ApJ 447, L105); with shear the polynomial's
    // degree, nine, bounds the count, and the parity excess keeps it odd.
    return {3, model_.shear != 0 ? 9 : 5, -1};
}

std::vector<PointImage> PointMassSolver::Solve(Vec2 source) const {
    if (frames_.empty()) {
        return ClosedForm(source);
    }
    std::vector<PointImage> best;
    for (const Frame& frame : frames_) {
        std::vector<PointImage> images = SolveIn(frame, source);
        if (Obeys(images)) {
            return images;
        }
        if (images.size() > best.size()) {
            best = std::move(images);
        }
    }
    return best;
}

bool PointMassSolver::Obeys(const std::vector<PointImage>& images) const {
    const CountRule rule = Rule();
    const int n = static_cast<int>(images.size());
    int excess = 0;
    for (const PointImage& image : images) {
        excess += image.magnification > 0 ? 1 : -1;
    }
    return n >= rule.fewest && n <= rule.most && excess == rule.parityExcess;
}

// Refsdal 1964 (MNRAS 128, 307); Paczyński 1986 (ApJ 304, 1): the images at u± = (u ±
// √(u² + 4))/2 along the source's direction, with μ± = (u² + 2)/(2u√(u² + 4)) ± ½.
std::vector<PointImage> PointMassSolver::ClosedForm(Vec2 source) const {
    const Vec2 offset = source - model_.lens;
    const double u = Length(offset) / model_.thetaE;
    if (!(u > 0)) {
        return {};
    }
    const Vec2 direction = (1 / Length(offset)) * offset;
    const double root = std::sqrt(u * u + 4);
    const double outer = (u + root) / 2;
    const double inner = -1 / outer;  // u₊u₋ = −1, without the cancellation of u − √(u² + 4)
    const double half = (u * u + 2) / (2 * u * root);
    // μ₋ = ¼ − A² over (A + ½), with A² − ¼ = 1/(u²(u² + 4)): exact far from the lens too.
    const double muMinus = -1 / (u * u * (u * u + 4) * (half + 0.5));
    return {{model_.lens + (outer * model_.thetaE) * direction, half + 0.5},
            {model_.lens + (inner * model_.thetaE) * direction, muMinus}};
}

std::vector<PointImage> PointMassSolver::SolveIn(const Frame& frame, Vec2 source) const {
    const Complex w = ToComplex(source - frame.origin) / model_.thetaE + frame.shearShift;
    const Complex wBar = std::conj(w);
    const Complex gamma = shear_;
    const int n = count_;

    // z̄ from the conjugated lens equation: z̄ = w̄ + Γ̄z + Σ m_k/(z − z_k) = N(z)/D(z).
    const Polynomial numerator =
        Add(Multiply({wBar, std::conj(gamma)}, frame.poles), frame.residues);
    // z̄ − z̄_k = G_k(z)/D(z).
    std::vector<Polynomial> g(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        g[k] = Add(numerator, Scale(frame.poles, -std::conj(frame.position[k])));
    }
    Polynomial productG{Complex{1}};
    Polynomial sumG;
    for (int k = 0; k < n; ++k) {
        productG = Multiply(productG, g[k]);
        Polynomial others{Complex{mass_[k]}};
        for (int j = 0; j < n; ++j) {
            if (j != k) {
                others = Multiply(others, g[j]);
            }
        }
        sumG = Add(sumG, others);
    }
    // Put into w = z − Σ m_k/(z̄ − z̄_k) − Γz̄ (Witt 1990, A&A 236, 311) and clear the
    // denominators: without shear (w − z)ΠG + DΣm_kΠ_{j≠k}G_j = 0, of degree n² + 1; with it
    // [(w − z)D + ΓN]ΠG + D²Σm_kΠ_{j≠k}G_j = 0, of degree (n + 1)².
    Polynomial polynomial;
    if (gamma == Complex{}) {
        polynomial = Add(Multiply({w, -1}, productG), Multiply(frame.poles, sumG));
    } else {
        const Polynomial lead = Add(Multiply({w, -1}, frame.poles), Scale(numerator, gamma));
        polynomial =
            Add(Multiply(lead, productG), Multiply(Multiply(frame.poles, frame.poles), sumG));
    }

    // Besides the roots, one start beside each mass where a far source has an image so close
    // to the mass that the polynomial's rounding may hide it: with z = z_k + ε and ε small,
    // the lens equation gives ε̄ = m_k / (z_k − Σ_{j≠k} m_j/(z̄_k − z̄_j) − Γz̄_k − w).
    std::vector<Complex> starts = Roots(polynomial);
    for (int k = 0; k < n; ++k) {
        Complex rest = frame.position[k] - gamma * std::conj(frame.position[k]) - w;
        for (int j = 0; j < n; ++j) {
            if (j != k) {
                rest -= mass_[j] / std::conj(frame.position[k] - frame.position[j]);
            }
        }
        if (rest != Complex{}) {
            starts.push_back(frame.position[k] + std::conj(mass_[k] / rest));
        }
    }

    std::vector<Image> found;
    for (const Complex start : starts) {
        Image image;
        if (!Polish(frame, w, start, image)) {
            continue;  // a root of the polynomial that is no image
        }
        const bool known = std::any_of(found.begin(), found.end(), [&](const Image& other) {
            return other.base == image.base &&
                   std::abs(other.offset - image.offset) <=
                       kSameImage * std::max(std::abs(other.offset), std::abs(image.offset)) +
                           4 * (other.uncertainty + image.uncertainty);
        });
        if (!known) {
            found.push_back(image);
        }
    }
    std::vector<PointImage> images;
    for (const Image& image : found) {
        const Complex z = frame.position[image.base] + image.offset;
        images.push_back({frame.origin + model_.thetaE * Vec2{z.real(), z.imag()},
                          1 / (1 - std::norm(image.kappa))});
    }
    SortByBrightness(images);
    return images;
}

// The lens equation's residual f = z − Σ m_j/(z̄ − z̄_j) − Γz̄ − w at z = z_k + ε, its
// ∂f/∂z̄ = κ, and the size of its terms, for the tolerance. Measuring z from the nearest mass
// keeps an image 1e-9 θE from it as exact as one far from every mass.
bool PointMassSolver::Evaluate(const Frame& frame, Complex w, int base, Complex offset, Complex& f,
                               Complex& kappa, double& size) const {
    const Complex z = frame.position[base] + offset;
    Complex deflection = shear_ * std::conj(z);
    kappa = -shear_;
    size = Size(z) + Size(w) + Size(deflection);
    for (int j = 0; j < count_; ++j) {
        // exactly ε for the base itself
        const Complex d = std::conj((frame.position[base] - frame.position[j]) + offset);
        const double norm = std::norm(d);
        if (norm == 0) {
            return false;
        }
        const Complex inverse{d.real() / norm, -d.imag() / norm};
        const Complex term = mass_[j] * inverse;
        deflection += term;
        kappa += term * inverse;
        size += Size(term);
    }
    f = (frame.position[base] - w) + offset - deflection;
    return std::isfinite(f.real()) && std::isfinite(f.imag()) && std::isfinite(kappa.real()) &&
           std::isfinite(kappa.imag());
}

int PointMassSolver::NearestMass(const Frame& frame, Complex z) const {
    int nearest = 0;
    for (int k = 1; k < count_; ++k) {
        if (std::norm(z - frame.position[k]) < std::norm(z - frame.position[nearest])) {
            nearest = k;
        }
    }
    return nearest;
}

// Newton's method on the lens equation from `start`: f + δ + κδ̄ = 0 gives
// δ = (κf̄ − f)/(1 − |κ|²); a step that does not lower |f| is halved. True when the point it
// ends on satisfies the lens equation.
bool PointMassSolver::Polish(const Frame& frame, Complex w, Complex start, Image& image) const {
    image.base = NearestMass(frame, start);
    image.offset = start - frame.position[image.base];
    Complex f;
    double size;
    if (!Evaluate(frame, w, image.base, image.offset, f, image.kappa, size)) {
        return false;
    }
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < kPolishSteps && Size(f) > 4e-16 * size; ++step) {
            const double det = 1 - std::norm(image.kappa);
            if (det == 0) {
                break;
            }
            Complex delta = (image.kappa * std::conj(f) - f) / det;
            bool improved = false;
            for (int halving = 0; halving < kHalvings && !improved; ++halving, delta *= 0.5) {
                Complex f2, kappa2;
                double size2;
                if (Evaluate(frame, w, image.base, image.offset + delta, f2, kappa2, size2) &&
                    std::norm(f2) < std::norm(f)) {
                    image.offset += delta;
                    f = f2;
                    image.kappa = kappa2;
                    size = size2;
                    improved = true;
                }
            }
            if (!improved) {
                break;
            }
        }
        // Should it have ended nearer another mass, measure from that one and go on.
        const Complex z = frame.position[image.base] + image.offset;
        const int nearest = NearestMass(frame, z);
        if (nearest == image.base) {
            break;
        }
        image.base = nearest;
        image.offset = z - frame.position[nearest];
        if (!Evaluate(frame, w, image.base, image.offset, f, image.kappa, size)) {
            return false;
        }
    }
    const double det = 1 - std::norm(image.kappa);
    image.uncertainty = det != 0 ? std::abs((image.kappa * std::conj(f) - f) / det) : 0;
    return Size(f) <= kResidual * size;
}

std::vector<PointImage> PointMassImages(const LensModel& model, Vec2 source) {
    return PointMassSolver(model).Solve(source);
}

}  // namespace optics::detail
