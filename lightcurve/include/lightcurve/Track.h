#pragma once

#include <optional>
#include <string>
#include <utility>

#include "optics/LensModel.h"
#include "optics/LightCurve.h"
#include "optics/Vec2.h"

namespace lightcurve {

// A straight track of the source centre, from time tStart to tEnd in Einstein-radius crossing
// times. With e = (cos a, sin a) for the angle a, the source at time t stands at
// L + u0·θE·(−sin a, cos a) + t·θE·e, as on the renderer's light-curve track; the ends need not
// lie symmetric about the lens, so that a user can drag either end where they like.
struct Track {
    double u0 = 0.1;
    double angleDeg = 0;
    double tStart = -2;
    double tEnd = 2;
    double sourceRadius = 0.05;  // ρ, in Einstein radii
    int steps = 201;             // rows, both ends included

    bool operator==(const Track&) const = default;
};

// The renderer's symmetric track from −T to T.
Track FromOpticsTrack(const optics::Track& track);

// None when valid; otherwise one sentence naming the bad value.
std::optional<std::string> ValidationError(const Track& track);

optics::Vec2 PointOnTrack(const optics::LensModel& model, const Track& track, double t);
double TimeOfRow(const Track& track, int row);  // row 0 … steps − 1

// The time of the track's point nearest to `position`, not limited to the ends.
double TimeNearest(const optics::LensModel& model, const Track& track, optics::Vec2 position);

std::pair<optics::Vec2, optics::Vec2> Ends(const optics::LensModel& model, const Track& track);

// The track from `start` to `end`, keeping ρ and the number of steps. Ends closer than a
// hundredth of a pixel keep the old direction.
Track TrackThrough(const optics::LensModel& model, const Track& track, optics::Vec2 start,
                   optics::Vec2 end);

}  // namespace lightcurve
