#include "lightcurve/Track.h"

#include <cmath>
#include <numbers>

namespace lightcurve {

namespace {

optics::Vec2 Direction(const Track& track) {
    const double a = track.angleDeg * std::numbers::pi / 180;
    return {std::cos(a), std::sin(a)};
}

optics::Vec2 Normal(const Track& track) {
    const optics::Vec2 e = Direction(track);
    return {-e.y, e.x};
}

double Dot(optics::Vec2 a, optics::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Track FromOpticsTrack(const optics::Track& track) {
    Track result;
    result.u0 = track.u0;
    result.angleDeg = track.angleDeg;
    result.tStart = -track.length;
    result.tEnd = track.length;
    result.sourceRadius = track.sourceRadius;
    result.steps = track.steps;
    return result;
}

std::optional<std::string> ValidationError(const Track& track) {
    if (!std::isfinite(track.u0) || !std::isfinite(track.angleDeg)) {
        return "the impact parameter and the angle of the track must be finite numbers";
    }
    if (!std::isfinite(track.tStart) || !std::isfinite(track.tEnd) ||
        !(track.tEnd > track.tStart)) {
        return "the track must end later than it starts";
    }
    if (!(track.sourceRadius > 0) || !std::isfinite(track.sourceRadius)) {
        return "the source radius must be above 0";
    }
    if (track.steps < 2) {
        return "a track needs at least 2 steps";
    }
    return std::nullopt;
}

optics::Vec2 PointOnTrack(const optics::LensModel& model, const Track& track, double t) {
    return model.lens + model.thetaE * track.u0 * Normal(track) +
           model.thetaE * t * Direction(track);
}

double TimeOfRow(const Track& track, int row) {
    if (row >= track.steps - 1) {
        return track.tEnd;
    }
    return track.tStart + (track.tEnd - track.tStart) * row / (track.steps - 1);
}

double TimeNearest(const optics::LensModel& model, const Track& track, optics::Vec2 position) {
    return Dot(position - model.lens, Direction(track)) / model.thetaE;
}

std::pair<optics::Vec2, optics::Vec2> Ends(const optics::LensModel& model, const Track& track) {
    return {PointOnTrack(model, track, track.tStart), PointOnTrack(model, track, track.tEnd)};
}

Track TrackThrough(const optics::LensModel& model, const Track& track, optics::Vec2 start,
                   optics::Vec2 end) {
    Track result = track;
    const optics::Vec2 along = end - start;
    if (optics::Length(along) >= 0.01) {
        result.angleDeg = std::atan2(along.y, along.x) * 180 / std::numbers::pi;
    }
    result.u0 = Dot(start - model.lens, Normal(result)) / model.thetaE;
    result.tStart = TimeNearest(model, result, start);
    result.tEnd = TimeNearest(model, result, end);
    if (!(result.tEnd > result.tStart)) {
        result.tEnd = result.tStart + 0.01;  // ends on top of each other: a short track
    }
    return result;
}

}  // namespace lightcurve
