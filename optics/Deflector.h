#pragma once

#include "optics/LensModel.h"
#include "optics/RayShooting.h"
#include "optics/Vec2.h"

namespace optics::detail {

// A lens model with the values every ray needs worked out once: the axes' cosine and sine,
// the binary's mass positions and radii, the shear components.
struct Deflector {
    explicit Deflector(const LensModel& model);

    ModelKind kind;
    Vec2 lens;
    double thetaE;
    double cosAngle, sinAngle;    // the model's own x′ axis
    double q, f, sieScale;        // SIE: axis ratio, √(1 − q²), θE·q/f (f = 0: the SIS)
    Vec2 mass1, mass2;            // binary
    double thetaE1Sq, thetaE2Sq;  // point: thetaE1Sq = θE²
    double gamma1, gamma2;

    // α at θ; false where it has no value (never writes a non-finite value).
    bool Deflect(Vec2 theta, Vec2& alpha) const;
    // ∂α/∂θ as a Jacobian (xx = ∂αx/∂θx …); false where α has no value.
    bool DeflectionGradient(Vec2 theta, Jacobian& gradient) const;
};

}  // namespace optics::detail
