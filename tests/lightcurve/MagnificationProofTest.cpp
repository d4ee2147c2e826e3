// The light curves of a small star behind a point lens, against closed-form results and
// against each other: theory for a point source, the finite-source integral, and the
// magnification measured from the rendered picture.
#include <gtest/gtest.h>

#include <cmath>

#include "lightcurve/CurveTable.h"
#include "lightcurve/MeasuredMagnification.h"
#include "lightcurve/StarPicture.h"

namespace {

using lightcurve::CurveRow;

constexpr int kWidth = 700;
constexpr int kHeight = 400;

optics::LensModel PointLens() {
    optics::LensModel model;
    model.kind = optics::ModelKind::Point;
    model.thetaE = 95;
    return model;
}

struct Frame {
    std::vector<optics::Pixel> pixels = std::vector<optics::Pixel>(kWidth * kHeight);
    optics::FramePixels View() { return {pixels.data(), kWidth, kHeight, kWidth}; }
};

optics::FrameSettings Smooth() {
    optics::FrameSettings settings;
    settings.sampling = optics::Sampling::Smooth;
    return settings;
}

double RelativeDifference(double value, double reference) {
    return std::abs(value - reference) / reference;
}

TEST(FiniteSourceCurve, MeetsThePointSourceAwayFromTheLens) {
    for (double u0 : {0.0, 0.1, 0.35, 0.8}) {
        lightcurve::Track track;
        track.u0 = u0;
        track.angleDeg = 30;
        track.sourceRadius = 0.05;
        const std::vector<CurveRow> rows = lightcurve::TheoryCurve(PointLens(), track);
        ASSERT_EQ(rows.size(), 201u);
        int compared = 0;
        for (const CurveRow& row : rows) {
            if (row.u > 0.3) {
                ++compared;
                EXPECT_LT(RelativeDifference(row.finite, row.point), 0.01)
                    << "u0 " << u0 << " t " << row.t << " u " << row.u;
            }
        }
        EXPECT_GT(compared, 100) << u0;
    }
}

TEST(MeasuredCurve, MeetsTheFiniteSourceAlongTheTrack) {
    const lightcurve::OwnedPicture star = lightcurve::StarPicture(0.05 * 95, kWidth, kHeight);
    Frame frame;
    for (double u0 : {0.0, 0.12}) {
        lightcurve::Track track;
        track.u0 = u0;
        track.angleDeg = -20;
        track.sourceRadius = 0.05;
        track.steps = 41;
        std::vector<CurveRow> rows = lightcurve::TheoryCurve(PointLens(), track);
        ASSERT_TRUE(lightcurve::MeasureCurve(PointLens(), track, star.View(), frame.View(),
                                             Smooth(), rows));
        double peak = 0;
        for (const CurveRow& row : rows) {
            peak = std::max(peak, row.measured);
            EXPECT_LT(RelativeDifference(row.measured, row.finite), 0.02)
                << "u0 " << u0 << " t " << row.t << " measured " << row.measured << " finite "
                << row.finite;
        }
        EXPECT_GT(peak, 8.0) << "the track must pass close to the lens";
    }
}

TEST(CentredStar, IsMagnifiedAsTheClosedFormSays) {
    Frame frame;
    for (double rho : {0.05, 0.2, 0.6}) {
        const double expected = std::sqrt(1 + 4 / (rho * rho));
        const optics::LensModel model = PointLens();
        EXPECT_LT(
            RelativeDifference(
                optics::FiniteSourceMagnification(model, model.lens, rho * model.thetaE), expected),
            0.01)
            << rho;
        const lightcurve::OwnedPicture star = lightcurve::StarPicture(rho * 95, kWidth, kHeight);
        const double measured =
            lightcurve::RenderAndMeasure(model, star.View(), frame.View(), Smooth());
        EXPECT_LT(RelativeDifference(measured, expected), 0.02)
            << "rho " << rho << " measured " << measured << " expected " << expected;
    }
}

}  // namespace
