// Critical curves, caustics and cuts: closed-form circles, the binary's caustic topology, and
// for every model the promises of the curves (on det A = 0, caustics their images, 1 px apart).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optics/Curves.h"
#include "optics/RayShooting.h"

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

double LargestGap(const Curve& curve) {
    double gap = 0;
    for (std::size_t k = 0; k < curve.points.size(); ++k) {
        gap = std::max(gap, Length(curve.points[k] - curve.points[(k + 1) % curve.points.size()]));
    }
    return gap;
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
    std::vector<LensModel> models;
    for (const ModelKind kind :
         {ModelKind::Point, ModelKind::Sis, ModelKind::Sie, ModelKind::Binary}) {
        LensModel m;
        m.kind = kind;
        m.axisRatio = 0.35;  // cusps beyond the cut
        m.angleDeg = -50;
        m.shear = 0.12;
        m.shearAngleDeg = 10;
        m.massRatio = 0.2;
        m.separation = 0.8;
        m.lens = {20, 10};
        models.push_back(m);
    }
    for (const LensModel& model : models) {
        SCOPED_TRACE(optics::NameOf(model.kind));
        const std::vector<Curve> curves = optics::FindCurves(model);
        const auto critical = OfKind(curves, CurveKind::Critical);
        const auto caustic = OfKind(curves, CurveKind::Caustic);
        ASSERT_FALSE(critical.empty());
        ASSERT_EQ(critical.size(), caustic.size());
        for (std::size_t n = 0; n < critical.size(); ++n) {
            ASSERT_EQ(critical[n]->points.size(), caustic[n]->points.size());
            EXPECT_LE(LargestGap(*critical[n]), 1.0);
            EXPECT_LE(LargestGap(*caustic[n]), 1.0);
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

}  // namespace
