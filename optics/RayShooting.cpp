#include "optics/RayShooting.h"

#include <cmath>

#include "Deflector.h"

namespace optics {

std::optional<Vec2> ShootRay(const LensModel& model, Vec2 theta) {
    Vec2 alpha;
    if (!detail::Deflector(model).Deflect(theta, alpha)) {
        return std::nullopt;
    }
    return theta - alpha;
}

std::optional<Jacobian> JacobianAt(const LensModel& model, Vec2 theta) {
    Jacobian g;
    if (!detail::Deflector(model).DeflectionGradient(theta, g)) {
        return std::nullopt;
    }
    return Jacobian{1 - g.xx, -g.xy, -g.yx, 1 - g.yy};
}

PointMasses PointMassesOf(const LensModel& model) {
    const detail::Deflector deflector(model);
    switch (model.kind) {
        case ModelKind::Point:
            return {1, {{model.lens, model.thetaE}, {}}};
        case ModelKind::Binary:
            return {2,
                    {{deflector.mass1, std::sqrt(deflector.thetaE1Sq)},
                     {deflector.mass2, std::sqrt(deflector.thetaE2Sq)}}};
        case ModelKind::Sis:
        case ModelKind::Sie:
            break;
    }
    return {};
}

}  // namespace optics
