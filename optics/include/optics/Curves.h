#pragma once

#include <vector>

#include "optics/LensModel.h"
#include "optics/Vec2.h"

namespace optics {

enum class CurveKind {
    Critical,  // in the image plane: where det A = 0
    Caustic,   // in the source plane: the images of the critical curves
    Cut,       // in the source plane: the SIE's (and SIS's) pseudo-caustic, the image of its centre
};

// A closed curve, its points in order and at most 1 px apart (the last joins the first).
// A caustic that degenerates to a point (point or SIS lens without shear) has one point.
struct Curve {
    CurveKind kind = CurveKind::Critical;
    std::vector<Vec2> points;
};

// Critical curves first, then their caustics in the same order (caustic n is the image of
// critical curve n), then the cut where the model has one. The model must be valid.
std::vector<Curve> FindCurves(const LensModel& model);

}  // namespace optics
