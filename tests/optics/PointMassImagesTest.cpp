// Images of point masses (a point lens and a binary, each with and without shear): the count
// rule, the lens equation and the magnification sums for random sources, and the hard places:
// next to a mass, a hair either side of folds and cusps, planets, very close and very wide
// binaries, strong shear.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "ComplexPolynomial.h"
#include "Deflector.h"
#include "PointMassImages.h"
#include "optics/Images.h"
#include "optics/RayShooting.h"

namespace {

using optics::LensModel;
using optics::ModelKind;
using optics::Vec2;
using optics::detail::Complex;
using optics::detail::PointMassSolver;

LensModel TwoMassLens(ModelKind kind, double q, double s, double shear, double thetaE = 95) {
    LensModel m;
    m.kind = kind;
    m.massRatio = q;
    m.separation = s;
    m.shear = shear;
    m.thetaE = thetaE;
    return m;
}

// The lens equation's residual allowed at an image: 1e-9 θE, plus the rounding of the image's
// position in pixels as the lens map stretches it (by up to 1 + |κ|, with μ = 1/(1 − |κ|²));
// beside a mass a faint image's β moves by 1e-8 px as its θ moves by one rounding.
double Allowed(const LensModel& model, const optics::PointImage& image) {
    const double kappa = std::sqrt(std::max(0.0, 1 - 1 / image.magnification));
    return 1e-9 * model.thetaE + 4e-16 * (1 + kappa) * (Length(image.position) + model.thetaE);
}

// The count rule holds and every image maps back onto the source; the images' signed
// magnifications are returned.
std::vector<double> ExpectImages(const LensModel& model, Vec2 source) {
    const PointMassSolver solver(model);
    const std::vector<optics::PointImage> images = solver.Solve(source);
    const PointMassSolver::CountRule rule = solver.Rule();
    int excess = 0;
    std::vector<double> magnifications;
    for (const optics::PointImage& image : images) {
        const auto beta = optics::ShootRay(model, image.position);
        EXPECT_TRUE(beta);
        if (beta) {
            EXPECT_LE(Length(*beta - source), Allowed(model, image)) << image.magnification;
        }
        excess += image.magnification > 0 ? 1 : -1;
        magnifications.push_back(image.magnification);
    }
    EXPECT_GE(static_cast<int>(images.size()), rule.fewest);
    EXPECT_LE(static_cast<int>(images.size()), rule.most);
    EXPECT_EQ(excess, rule.parityExcess) << images.size() << " images";
    return magnifications;
}

double Sum(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    return sum;
}

TEST(PointMassImages, DegreesAndCountRules) {
    const struct {
        LensModel model;
        int degree, fewest, most;
    } cases[] = {
        {TwoMassLens(ModelKind::Point, 1, 1, 0), 0, 2, 2},
        {TwoMassLens(ModelKind::Point, 1, 1, 0.3), 4, 2, 4},
        {TwoMassLens(ModelKind::Binary, 0.5, 1, 0), 5, 3, 5},
        {TwoMassLens(ModelKind::Binary, 0.5, 1, 0.3), 9, 3, 9},
    };
    for (const auto& c : cases) {
        const PointMassSolver solver(c.model);
        EXPECT_EQ(solver.Degree(), c.degree);
        EXPECT_EQ(solver.Rule().fewest, c.fewest);
        EXPECT_EQ(solver.Rule().most, c.most);
    }
}

// Random lenses across the accepted ranges and random sources around them.
TEST(PointMassImages, RandomSourcesObeyTheCountRuleAndTheLensEquation) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const ModelKind kind : {ModelKind::Point, ModelKind::Binary}) {
        for (const bool sheared : {false, true}) {
            int most = 0;
            double chang = NAN;  // the point with shear's sum over four images, source-free
            for (int lens = 0; lens < 60; ++lens) {
                LensModel model = TwoMassLens(
                    kind, std::pow(10, -5 * unit(random)), 0.05 * std::pow(200, unit(random)),
                    sheared ? 0.95 * unit(random) : 0, 0.5 * std::pow(4000, unit(random)));
                if (kind == ModelKind::Point && sheared) {
                    model.shear = 0.4;  // one lens, so that its sum can be compared
                }
                model.angleDeg = 360 * unit(random);
                model.shearAngleDeg = 360 * unit(random);
                model.lens = {4000 * unit(random) - 2000, 4000 * unit(random) - 2000};
                const double reach = (2 + model.separation) * model.thetaE;
                for (int n = 0; n < 40; ++n) {
                    const Vec2 source = model.lens + Vec2{reach * (2 * unit(random) - 1),
                                                          reach * (2 * unit(random) - 1)};
                    SCOPED_TRACE(testing::Message()
                                 << "q " << model.massRatio << " s " << model.separation << " γ "
                                 << model.shear << " θE " << model.thetaE << " source " << source.x
                                 << ' ' << source.y);
                    const std::vector<double> mu = ExpectImages(model, source);
                    most = std::max(most, static_cast<int>(mu.size()));
                    double absolute = 0;
                    for (const double m : mu) {
                        absolute += std::abs(m);
                    }
                    if (kind == ModelKind::Point && !sheared) {
                        EXPECT_NEAR(Sum(mu), 1, 1e-12 * absolute);
                    }
                    // Inside the caustic the five images' signed magnifications sum to 1
                    // (Witt & Mao 1995, ApJ 447, L105).
                    if (kind == ModelKind::Binary && !sheared && mu.size() == 5) {
                        EXPECT_NEAR(Sum(mu), 1, 1e-8 * absolute);
                    }
                    // The point with shear's four images have a sum that depends on the shear
                    // alone (An & Evans 2006, MNRAS 369, 317).
                    if (kind == ModelKind::Point && sheared && mu.size() == 4) {
                        if (std::isnan(chang)) {
                            chang = Sum(mu);
                        }
                        EXPECT_NEAR(Sum(mu), chang, 1e-8 * absolute);
                    }
                }
            }
            // The sources reach inside the caustics.
            EXPECT_GE(most, kind == ModelKind::Point ? (sheared ? 4 : 2) : 5);
        }
    }
}

// The lens's critical points where the Jacobian's ∂β/∂θ̄ has phase φ, with the masses on the x
// axis and the shear along it (in θE from the centre of mass): Σ m_k/(z − z_k)² = γ + e^{−iφ}.
std::vector<Complex> CriticalPoints(const LensModel& m, double phi) {
    using optics::detail::Multiply;
    const bool binary = m.kind == ModelKind::Binary;
    const double q = binary ? m.massRatio : 0;
    const std::vector<std::pair<double, double>> masses =
        binary ? std::vector<std::pair<double, double>>{{-m.separation * q / (1 + q), 1 / (1 + q)},
                                                        {m.separation / (1 + q), q / (1 + q)}}
               : std::vector<std::pair<double, double>>{{0, 1}};
    optics::detail::Polynomial sum, all{Complex{1}};
    for (std::size_t k = 0; k < masses.size(); ++k) {
        all = Multiply(all, Multiply({-masses[k].first, 1}, {-masses[k].first, 1}));
        optics::detail::Polynomial others{Complex{masses[k].second}};
        for (std::size_t j = 0; j < masses.size(); ++j) {
            if (j != k) {
                others = Multiply(others, Multiply({-masses[j].first, 1}, {-masses[j].first, 1}));
            }
        }
        sum = optics::detail::Add(sum, others);
    }
    const Complex right = m.shear + std::polar(1.0, -phi);
    return optics::detail::Roots(optics::detail::Add(sum, optics::detail::Scale(all, -right)));
}

Vec2 ToPixels(const LensModel& m, Complex z) {
    return m.lens + m.thetaE * Vec2{z.real(), z.imag()};
}

// Sources a hair either side of the caustic, across a fold (φ = 0.9, the caustic's normal
// from its tangent) and along the axis through the cusps there (φ = 0): each side obeys the
// count rule, and one side has two images more than the other.
TEST(PointMassImages, EitherSideOfFoldsAndCusps) {
    const LensModel lenses[] = {
        TwoMassLens(ModelKind::Point, 1, 1, 0.1, 2000),
        TwoMassLens(ModelKind::Point, 1, 1, 0.95, 2000),
        TwoMassLens(ModelKind::Binary, 1, 1, 0, 2000),
        TwoMassLens(ModelKind::Binary, 0.5, 1.2, 0, 2000),
        TwoMassLens(ModelKind::Binary, 1e-3, 1, 0, 2000),
        TwoMassLens(ModelKind::Binary, 1e-5, 1.3, 0, 2000),
        TwoMassLens(ModelKind::Binary, 1e-4, 0.7, 0, 2000),
        TwoMassLens(ModelKind::Binary, 0.1, 0.05, 0, 2000),
        TwoMassLens(ModelKind::Binary, 0.1, 10, 0, 2000),
        TwoMassLens(ModelKind::Binary, 0.5, 1, 0.3, 2000),
        TwoMassLens(ModelKind::Binary, 1e-3, 1.1, 0.6, 2000),
    };
    // 1e-3 px, and 1e-5 px, where even the thin tips of a planet's central caustic (a few
    // 1e-3 px across) are crossed only once.
    constexpr double kSteps[] = {1e-3, 1e-5};
    for (const LensModel& model : lenses) {
        const auto caustic = [&](Complex z) {
            return *optics::ShootRay(model, ToPixels(model, z));
        };
        for (const double phi : {0.0, 0.9}) {
            const std::vector<Complex> here = CriticalPoints(model, phi);
            const std::vector<Complex> before = CriticalPoints(model, phi - 1e-6);
            const std::vector<Complex> after = CriticalPoints(model, phi + 1e-6);
            for (const Complex z : here) {
                if (phi == 0 && std::abs(z.imag()) > 1e-9) {
                    continue;  // off the axis
                }
                Vec2 across{1, 0};
                if (phi != 0) {
                    const auto direction = [&](const std::vector<Complex>& near) {
                        Complex partner = near[0];
                        for (const Complex c : near) {
                            if (std::abs(c - z) < std::abs(partner - z)) {
                                partner = c;
                            }
                        }
                        const Vec2 d = caustic(partner) - caustic(z);
                        return (1 / Length(d)) * d;
                    };
                    const Vec2 back = direction(before), ahead = direction(after);
                    if (back.x * ahead.x + back.y * ahead.y > -0.999) {
                        continue;  // a cusp is close by: no single normal
                    }
                    across = {-ahead.y, ahead.x};
                }
                const Vec2 point = caustic(z);
                SCOPED_TRACE(testing::Message() << "q " << model.massRatio << " s "
                                                << model.separation << " γ " << model.shear << " φ "
                                                << phi << " caustic " << point.x << ' ' << point.y);
                for (const double step : kSteps) {
                    const std::size_t one = ExpectImages(model, point + step * across).size();
                    const std::size_t other = ExpectImages(model, point - step * across).size();
                    if (step == kSteps[1]) {
                        EXPECT_EQ(std::max(one, other) - std::min(one, other), 2u);
                    }
                }
            }
        }
    }
}

TEST(PointMassImages, HardCases) {
    // Sources 1e-6 to 1e-3 θE from a mass, planets, wide and close binaries, strong shear.
    const LensModel lenses[] = {
        TwoMassLens(ModelKind::Point, 1, 1, 0.95),
        TwoMassLens(ModelKind::Binary, 0.5, 1, 0),
        TwoMassLens(ModelKind::Binary, 1e-3, 1, 0),
        TwoMassLens(ModelKind::Binary, 1e-5, 1, 0, 2000),
        TwoMassLens(ModelKind::Binary, 1e-5, 0.05, 0),
        TwoMassLens(ModelKind::Binary, 0.3, 10, 0.95, 0.5),
        TwoMassLens(ModelKind::Binary, 1e-4, 0.05, 0.5),
        TwoMassLens(ModelKind::Binary, 1, 0.05, 0.95, 2000),
    };
    for (const LensModel& model : lenses) {
        const optics::detail::Deflector deflector(model);
        for (const Vec2 mass : {deflector.mass1, deflector.mass2}) {
            for (const double distance : {1e-6, 1e-5, 1e-4, 1e-3}) {
                const Vec2 source = mass + (distance * model.thetaE) * Vec2{0.6, -0.8};
                SCOPED_TRACE(testing::Message()
                             << "q " << model.massRatio << " s " << model.separation << " γ "
                             << model.shear << " distance " << distance);
                ExpectImages(model, source);
            }
        }
    }
}

TEST(PointMassImages, FormerlyLostImages) {
    // The polar grid found three of these five: the one with μ = +1.507 was lost.
    const LensModel binary = TwoMassLens(ModelKind::Binary, 0.5, 1, 0);
    const std::vector<double> mu = ExpectImages(binary, {-1.459103, 10.127241});
    ASSERT_EQ(mu.size(), 5u);
    EXPECT_NEAR(mu[2], 1.50688647, 1e-8);
    EXPECT_NEAR(Sum(mu), 1, 1e-10);

    // A planet (q = 0.01, s = 0.9), the source 1e-3 px from the star: the grid lost the
    // bright image beside the star and printed two.
    const std::vector<double> planet =
        ExpectImages(TwoMassLens(ModelKind::Binary, 0.01, 0.9, 0), {-0.846599, -0.001118});
    ASSERT_EQ(planet.size(), 3u);
    EXPECT_NEAR(planet[0], 201.774863, 1e-6);

    // A point lens 0.3 px from its source (θE = 95): both images, total about 316.67.
    const LensModel point = TwoMassLens(ModelKind::Point, 1, 1, 0);
    const optics::PointImages found = optics::FindImages(point, {0.3, 0});
    ASSERT_EQ(found.images.size(), 2u);
    const double u = 0.3 / 95;
    EXPECT_NEAR(found.totalMagnification, (u * u + 2) / (u * std::sqrt(u * u + 4)),
                1e-13 * found.totalMagnification);
}

TEST(PointLensImages, ExactFromNextToTheLensToFarOut) {
    LensModel model = TwoMassLens(ModelKind::Point, 1, 1, 0, 2000);
    model.lens = {-40, 25};
    for (const double u : {1e-6, 1e-4, 1e-2, 1.0, 100.0, 1e4}) {
        SCOPED_TRACE(u);
        const Vec2 e{0.6, 0.8};
        const Vec2 source = model.lens + (u * model.thetaE) * e;
        const std::vector<optics::PointImage> images =
            optics::detail::PointMassImages(model, source);
        ASSERT_EQ(images.size(), 2u);
        const double exact = Length(source - model.lens) / model.thetaE;  // u, rounded as given
        const double root = std::sqrt(exact * exact + 4);
        const double total = (exact * exact + 2) / (exact * root);
        EXPECT_NEAR(images[0].magnification - images[1].magnification, total, 1e-13 * total);
        EXPECT_NEAR(images[0].magnification + images[1].magnification, 1, 1e-13 * total);
        // μ₊μ₋ = −1/(u²(u² + 4)): the faint image is exact even where μ₋ is tiny.
        const double product = 1 / (exact * exact * (exact * exact + 4));
        EXPECT_NEAR(images[0].magnification * images[1].magnification, -product, 1e-12 * product);
        for (const optics::PointImage& image : images) {
            const auto beta = optics::ShootRay(model, image.position);
            ASSERT_TRUE(beta);
            EXPECT_LE(Length(*beta - source), Allowed(model, image));
        }
    }
}

}  // namespace
