#include <gtest/gtest.h>

#include "lightcurve/Track.h"
#include "optics/LightCurve.h"

namespace {

optics::LensModel Lens() {
    optics::LensModel model;
    model.thetaE = 80;
    model.lens = {30, -12};
    return model;
}

void ExpectNear(optics::Vec2 actual, optics::Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

TEST(Track, WalksTheRenderersTrackRowByRow) {
    optics::Track symmetric;
    symmetric.u0 = -0.4;
    symmetric.angleDeg = 125;
    symmetric.length = 1.5;
    symmetric.steps = 7;
    const lightcurve::Track track = lightcurve::FromOpticsTrack(symmetric);
    for (int row = 0; row < symmetric.steps; ++row) {
        const double t = lightcurve::TimeOfRow(track, row);
        EXPECT_DOUBLE_EQ(t, optics::TrackTime(symmetric, row));
        ExpectNear(lightcurve::PointOnTrack(Lens(), track, t),
                   optics::TrackPoint(Lens(), symmetric, t), "row");
    }
}

TEST(Track, FollowsItsEndsWhereverTheyAreDragged) {
    const struct {
        optics::Vec2 start;
        optics::Vec2 end;
    } cases[] = {
        {{-200, 40}, {150, 40}},    // left to right, below the lens
        {{100, 100}, {100, -150}},  // upwards, beside the lens
        {{30, -12}, {200, 60}},     // starts on the lens
        {{-5, 5}, {-5.001, 5}},     // ends almost on top of each other
    };
    lightcurve::Track track;
    for (const auto& c : cases) {
        track = lightcurve::TrackThrough(Lens(), track, c.start, c.end);
        ASSERT_FALSE(lightcurve::ValidationError(track).has_value());
        const auto [start, end] = lightcurve::Ends(Lens(), track);
        ExpectNear(start, c.start, "start");
        if (optics::Length(c.end - c.start) >= 0.01) {
            ExpectNear(end, c.end, "end");
        }
        // The track's nearest approach to the lens is u0.
        const double tClosest = lightcurve::TimeNearest(Lens(), track, Lens().lens);
        EXPECT_NEAR(optics::Length(lightcurve::PointOnTrack(Lens(), track, tClosest) - Lens().lens),
                    std::abs(track.u0) * Lens().thetaE, 1e-9);
    }
}

}  // namespace
