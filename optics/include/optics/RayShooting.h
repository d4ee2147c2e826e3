#pragma once

#include <optional>

#include "optics/LensModel.h"
#include "optics/Vec2.h"

namespace optics {

// β = θ − α(θ); none where α has no value (on a point mass, at the centre of an SIS or SIE).
std::optional<Vec2> ShootRay(const LensModel& model, Vec2 theta);

// The Jacobian A = ∂β/∂θ of the lens mapping.
struct Jacobian {
    double xx = 1;  // ∂βx/∂θx
    double xy = 0;  // ∂βx/∂θy
    double yx = 0;  // ∂βy/∂θx
    double yy = 1;  // ∂βy/∂θy

    double Determinant() const { return xx * yy - xy * yx; }
    // Signed magnification 1/det A: negative for a mirrored image, infinite on a critical curve.
    double Magnification() const { return 1 / Determinant(); }
};

// None where α has no value.
std::optional<Jacobian> JacobianAt(const LensModel& model, Vec2 theta);

// The point masses of the model (one for point, two for binary, none otherwise) with their own
// Einstein radii; lets views mark them.
struct PointMass {
    Vec2 position;
    double thetaE = 0;
};
struct PointMasses {
    int count = 0;
    PointMass masses[2];
};
PointMasses PointMassesOf(const LensModel& model);

}  // namespace optics
