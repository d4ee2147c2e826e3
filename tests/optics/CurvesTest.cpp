// Critical curves, caustics and cuts: closed-form circles, the binary's caustic topology, and
// for every model the promises of the curves (on det A = 0, caustics their images, 1 px apart).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "optics/Curves.h"
#include "optics/RayShooting.h"
#include "oracle/SampleLenses.h"

namespace {

using optics::Curve;
using optics::CurveKind;
using optics::LensModel;
using optics::ModelKind;
using optics::Vec2;

std::vector<const Curve*> OfKind(const std::vector<Curve>& curves, CurveKind kind) {
    std::vector<const Curve*> found;
    for (const Curve& c : curves) {
        if (c.kind == kind) {
            found.push_back(&c);
        }
    }
    return found;
}

// The largest step between neighbours, the last point's step back to the first included.
double LargestGap(const Curve& curve) {
    double gap = 0;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
        gap = std::max(gap, Length(curve.points[k] - curve.points[(k + 1) % curve.points.size()]));
    }
    return gap;
}

// At least one critical curve, each paired with a caustic of as many points, and every chain
// closed with neighbours at most 1 px apart.
void ExpectPairedChains(const std::vector<Curve>& curves) {
    const auto critical = OfKind(curves, CurveKind::Critical);
    const auto caustic = OfKind(curves, CurveKind::Caustic);
    ASSERT_FALSE(critical.empty());
    ASSERT_EQ(critical.size(), caustic.size());
    for (std::size_t n = 0; n < critical.size(); ++n) {
        ASSERT_EQ(critical[n]->points.size(), caustic[n]->points.size());
        EXPECT_LE(LargestGap(*critical[n]), 1.0);
        EXPECT_LE(LargestGap(*caustic[n]), 1.0);
    }
}

// A lens of every kind's parameters, none of them round or centred; the SIE's cusps lie beyond
// its cut.
LensModel SkewedShape() {
    LensModel shape;
    shape.axisRatio = 0.35;
    shape.angleDeg = -50;
    shape.shear = 0.12;
    shape.shearAngleDeg = 10;
    shape.massRatio = 0.2;
    shape.separation = 0.8;
    shape.lens = {20, 10};
    return shape;
}

TEST(Curves, RoundLensesHaveCircleAndPoint) {
    for (const ModelKind kind : {ModelKind::Point, ModelKind::Sis}) {
        LensModel model;
        model.kind = kind;
        model.lens = {-100, 33};
        const std::vector<Curve> curves = optics::FindCurves(model);
        const auto critical = OfKind(curves, CurveKind::Critical);
        const auto caustic = OfKind(curves, CurveKind::Caustic);
        ASSERT_EQ(critical.size(), 1u);
        ASSERT_EQ(caustic.size(), 1u);
        for (const Vec2 p : critical[0]->points) {
            EXPECT_NEAR(Length(p - model.lens), model.thetaE, 1e-9);
        }
        EXPECT_LE(LargestGap(*critical[0]), 1.0);
        ASSERT_EQ(caustic[0]->points.size(), 1u);
        EXPECT_EQ(caustic[0]->points[0], model.lens);

        const auto cut = OfKind(curves, CurveKind::Cut);
        ASSERT_EQ(cut.size(), kind == ModelKind::Sis ? 1u : 0u);
        if (!cut.empty()) {
            for (const Vec2 p : cut[0]->points) {
                EXPECT_NEAR(Length(p - model.lens), model.thetaE, 1e-9);
            }
        }
    }
}

TEST(Curves, EqualMassBinaryCausticsByseparation) {
    const struct {
        double separation;
        std::size_t caustics;
    } cases[] = {{0.6, 3}, {1.0, 1}, {2.5, 2}};
    for (const auto& c : cases) {
        LensModel model;
        model.kind = ModelKind::Binary;
        model.massRatio = 1;
        model.separation = c.separation;
        model.angleDeg = 15;
        const std::vector<Curve> curves = optics::FindCurves(model);
        EXPECT_EQ(OfKind(curves, CurveKind::Caustic).size(), c.caustics) << c.separation;
        EXPECT_EQ(OfKind(curves, CurveKind::Critical).size(), c.caustics) << c.separation;
    }
}

// Separations of the binary's topology changes in Einstein radii of the whole mass. Close to
// intermediate (Erdl & Schneider 1993, A&A 268, 453; Dominik 1999, A&A 349, 108):
// s⁸ = (1 + q)² / (27 q) · (1 − s⁴)³ below s = 1; intermediate to wide:
// s = (1 + q^{1/3})^{3/2} / √(1 + q). Both agree to 1e-8 with where the traced curves change
// their number (q = 1: 1/√2 and 2).
double CloseTransition(double q) {
    double below = 0, above = 1;
    for (int step = 0; step < 60; ++step) {
        const double s = 0.5 * (below + above);
        const double excess =
            std::pow(s, 8) - (1 + q) * (1 + q) / (27 * q) * std::pow(1 - std::pow(s, 4), 3);
        (excess < 0 ? below : above) = s;
    }
    return 0.5 * (below + above);
}

double WideTransition(double q) {
    return std::pow(1 + std::cbrt(q), 1.5) / std::sqrt(1 + q);
}

// Three curves for a close binary, one for an intermediate, two for a wide one, just either
// side of each change and down to planets; each curve one closed chain.
TEST(Curves, BinaryTopologyEitherSideOfEachTransition) {
    for (const double q : {1.0, 1e-1, 1e-2, 1e-3, 1e-4}) {
        const struct {
            double separation;
            std::size_t curves;
        } sides[] = {{CloseTransition(q) * 0.995, 3},
                     {CloseTransition(q) * 1.005, 1},
                     {WideTransition(q) * 0.995, 1},
                     {WideTransition(q) * 1.005, 2}};
        for (const auto& side : sides) {
            LensModel model;
            model.kind = ModelKind::Binary;
            model.thetaE = 150;
            model.massRatio = q;
            model.separation = side.separation;
            model.angleDeg = 40;
            const std::vector<Curve> curves = optics::FindCurves(model);
            const auto critical = OfKind(curves, CurveKind::Critical);
            EXPECT_EQ(critical.size(), side.curves) << "q " << q << ", s " << side.separation;
            for (const Curve* curve : critical) {
                EXPECT_LE(LargestGap(*curve), 1.0) << "q " << q << ", s " << side.separation;
            }
        }
    }
}

// Close binaries whose small loops were lost or cut short: each loop's full size, as a sign
// change of det A on a 0.02 px grid finds it (22.40 and 42.72 px across).
TEST(Curves, CloseBinaryLoopsHaveTheirFullSize) {
    const struct {
        double q, separation, thetaE, across;
    } cases[] = {{1, 0.3536, 1000, 22.40}, {0.001, 0.7916, 2000, 42.72}};
    for (const auto& c : cases) {
        LensModel model;
        model.kind = ModelKind::Binary;
        model.massRatio = c.q;
        model.separation = c.separation;
        model.thetaE = c.thetaE;
        const std::vector<Curve> curves = optics::FindCurves(model);
        const auto critical = OfKind(curves, CurveKind::Critical);
        ASSERT_EQ(critical.size(), 3u) << c.q;
        std::vector<double> loops;
        for (const Curve* curve : critical) {
            double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
            for (const Vec2 p : curve->points) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            const double across = std::max(right - left, bottom - top);
            if (across < c.thetaE) {
                loops.push_back(across);
            }
        }
        ASSERT_EQ(loops.size(), 2u) << c.q;
        for (const double across : loops) {
            EXPECT_NEAR(across, c.across, 0.1) << c.q;
        }
    }
}

// A point lens with shear γ along x (Chang & Refsdal; An & Evans 2006, MNRAS 369, 317): on the
// axes the critical points solve 1/z² = γ ± 1, at |x| = 1/√(1 + γ) and |y| = 1/√(1 − γ), and map
// to the four cusps at |βx| = 2γ/√(1 + γ) and |βy| = 2γ/√(1 − γ) (in θE), the caustic's extremes.
TEST(Curves, ChangRefsdalCausticHasItsCusps) {
    for (const double gamma : {0.3, 0.95}) {
        LensModel model;
        model.shear = gamma;
        model.thetaE = 100;
        model.lens = {30, -20};
        const std::vector<Curve> curves = optics::FindCurves(model);
        const auto caustic = OfKind(curves, CurveKind::Caustic);
        ASSERT_EQ(caustic.size(), 1u);
        double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
        for (const Vec2 p : caustic[0]->points) {
            left = std::min(left, p.x - model.lens.x);
            right = std::max(right, p.x - model.lens.x);
            top = std::min(top, p.y - model.lens.y);
            bottom = std::max(bottom, p.y - model.lens.y);
        }
        const double x = 2 * gamma / std::sqrt(1 + gamma) * model.thetaE;
        const double y = 2 * gamma / std::sqrt(1 - gamma) * model.thetaE;
        EXPECT_NEAR(right, x, 0.01) << gamma;
        EXPECT_NEAR(left, -x, 0.01) << gamma;
        EXPECT_NEAR(bottom, y, 0.01) << gamma;
        EXPECT_NEAR(top, -y, 0.01) << gamma;
        EXPECT_LE(LargestGap(*caustic[0]), 1.0);
    }
}

// At the ends of every range (θE 0.5 and 2000, shear 0.95, axis ratio 0.05, separations 0.05
// and 10, planets of q = 1e-5) the curves are still found, closed and 1 px apart.
TEST(Curves, ChainsStayClosedAtTheEndsOfTheRanges) {
    auto lens = [](ModelKind kind, double thetaE, double shear) {
        LensModel model;
        model.kind = kind;
        model.thetaE = thetaE;
        model.shear = shear;
        model.shearAngleDeg = 20;
        model.angleDeg = 10;
        model.axisRatio = 0.05;
        return model;
    };
    auto binary = [&](double q, double separation, double thetaE, double shear) {
        LensModel model = lens(ModelKind::Binary, thetaE, shear);
        model.massRatio = q;
        model.separation = separation;
        return model;
    };
    const LensModel models[] = {
        lens(ModelKind::Point, 2000, 0.95), lens(ModelKind::Sis, 2000, 0.95),
        lens(ModelKind::Sie, 2000, 0.95),   lens(ModelKind::Sie, 0.5, 0),
        binary(1e-5, 0.05, 2000, 0.95),     binary(1, 10, 2000, 0.95),
        binary(1e-5, 10, 0.5, 0),           binary(1e-5, 1, 2000, 0)};
    for (const LensModel& model : models) {
        SCOPED_TRACE(std::string(optics::NameOf(model.kind)) + " θE " +
                     std::to_string(model.thetaE) + " s " + std::to_string(model.separation));
        ExpectPairedChains(optics::FindCurves(model));
    }
}

// The SIE's critical curve, without shear, is the ellipse with semi-axes θE and q·θE.
TEST(Curves, SieCriticalEllipseHasSemiMajorAxisThetaE) {
    LensModel model;
    model.kind = ModelKind::Sie;
    model.axisRatio = 0.6;
    model.angleDeg = 30;
    const std::vector<Curve> curves = optics::FindCurves(model);
    const auto critical = OfKind(curves, CurveKind::Critical);
    ASSERT_EQ(critical.size(), 1u);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    for (const Vec2 p : critical[0]->points) {
        const double x = c * p.x + s * p.y, y = -s * p.x + c * p.y;
        EXPECT_NEAR(std::hypot(x / model.thetaE, y / (0.6 * model.thetaE)), 1, 1e-6);
    }
}

TEST(Curves, CriticalPointsLieOnDetAZeroAndMapOntoTheCaustics) {
    for (const LensModel& model : oracle::OneOfEachKind(SkewedShape())) {
        SCOPED_TRACE(optics::NameOf(model.kind));
        const std::vector<Curve> curves = optics::FindCurves(model);
        ExpectPairedChains(curves);
        const auto critical = OfKind(curves, CurveKind::Critical);
        const auto caustic = OfKind(curves, CurveKind::Caustic);
        for (std::size_t n = 0; n < critical.size() && n < caustic.size(); ++n) {
            for (std::size_t k = 0; k < critical[n]->points.size(); ++k) {
                const Vec2 p = critical[n]->points[k];
                const auto a = optics::JacobianAt(model, p);
                ASSERT_TRUE(a);
                EXPECT_NEAR(a->Determinant(), 0, 1e-6);
                const auto beta = optics::ShootRay(model, p);
                EXPECT_NEAR(Length(*beta - caustic[n]->points[k]), 0, 1e-9);
            }
        }
        const auto cut = OfKind(curves, CurveKind::Cut);
        if (model.kind == ModelKind::Sie) {
            ASSERT_EQ(cut.size(), 1u);
            EXPECT_LE(LargestGap(*cut[0]), 1.0);
        }
    }
}

// A lens enlarged by θE has its curves enlarged about its centre: the scaled points of one
// lie on det A = 0 of the other and map onto its caustic, and the scaled cut runs on its cut.
// Any other difference, of shape or kind, is no enlargement.
TEST(Curves, GrowWithThetaEAboutTheLens) {
    LensModel shape = SkewedShape();
    shape.thetaE = 40;
    constexpr double kScale = 2.5;
    for (const LensModel& small : oracle::OneOfEachKind(shape)) {
        SCOPED_TRACE(optics::NameOf(small.kind));
        LensModel large = small;
        large.thetaE = small.thetaE * kScale;
        large.lens = {-130, 45};
        ASSERT_TRUE(optics::ScaledByThetaE(small, large));
        const auto grown = [&](Vec2 p) { return large.lens + kScale * (p - small.lens); };
        const std::vector<Curve> curves = optics::FindCurves(small);
        const std::vector<Curve> traced = optics::FindCurves(large);
        const auto critical = OfKind(curves, CurveKind::Critical);
        const auto caustic = OfKind(curves, CurveKind::Caustic);
        for (std::size_t n = 0; n < critical.size(); ++n) {
            for (std::size_t k = 0; k < critical[n]->points.size(); ++k) {
                const Vec2 q = grown(critical[n]->points[k]);
                EXPECT_NEAR(optics::JacobianAt(large, q)->Determinant(), 0, 1e-6);
                EXPECT_NEAR(Length(*optics::ShootRay(large, q) - grown(caustic[n]->points[k])), 0,
                            1e-9 * large.thetaE);
            }
        }
        for (const Curve* cut : OfKind(curves, CurveKind::Cut)) {
            for (const Vec2 p : cut->points) {
                double nearest = HUGE_VAL;
                for (const Curve* tracedCut : OfKind(traced, CurveKind::Cut)) {
                    for (const Vec2 t : tracedCut->points) {
                        nearest = std::min(nearest, Length(t - grown(p)));
                    }
                }
                EXPECT_LE(nearest, 0.6);
            }
        }
    }
    LensModel other = shape;
    other.kind = ModelKind::Sie;
    LensModel flatter = other;
    flatter.axisRatio = 0.5;
    LensModel binary = other;
    binary.kind = ModelKind::Binary;
    LensModel noLens = other;
    noLens.thetaE = 0;
    EXPECT_FALSE(optics::ScaledByThetaE(other, flatter));
    EXPECT_FALSE(optics::ScaledByThetaE(other, binary));
    EXPECT_FALSE(optics::ScaledByThetaE(noLens, other));
}

}  // namespace
