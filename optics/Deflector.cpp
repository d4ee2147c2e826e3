#include "Deflector.h"

#include <cmath>
#include <numbers>

namespace optics::detail {

namespace {

constexpr double kDegree = std::numbers::pi / 180;

void AddPointMass(Vec2 d, double thetaESq, Vec2& alpha) {
    const double r2 = d.x * d.x + d.y * d.y;
    alpha.x += thetaESq * d.x / r2;
    alpha.y += thetaESq * d.y / r2;
}

void AddPointMassGradient(Vec2 d, double thetaESq, Jacobian& g) {
    const double r2 = d.x * d.x + d.y * d.y;
    const double s = thetaESq / (r2 * r2);
    g.xx += s * (d.y * d.y - d.x * d.x);
    g.yy += s * (d.x * d.x - d.y * d.y);
    g.xy += -2 * s * d.x * d.y;
    g.yx += -2 * s * d.x * d.y;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Deflector::Deflector(const LensModel& model)
    : kind(model.kind),
      lens(model.lens),
      thetaE(model.thetaE),
      cosAngle(std::cos(model.angleDeg * kDegree)),
      sinAngle(std::sin(model.angleDeg * kDegree)),
      q(model.axisRatio),
      f(std::sqrt(std::max(0.0, 1 - model.axisRatio * model.axisRatio))),
      sieScale(f > 0 ? model.thetaE * model.axisRatio / f : 0),
      thetaE1Sq(model.thetaE * model.thetaE),
      thetaE2Sq(0),
      gamma1(model.shear * std::cos(2 * model.shearAngleDeg * kDegree)),
      gamma2(model.shear * std::sin(2 * model.shearAngleDeg * kDegree)) {
    if (kind == ModelKind::Point || kind == ModelKind::Sis) {
        cosAngle = 1;  // no axes of their own
        sinAngle = 0;
    }
    if (kind == ModelKind::Binary) {
        const double mq = model.massRatio;
        const double s = model.separation * model.thetaE;
        const Vec2 e{cosAngle, sinAngle};
        mass1 = lens - (s * mq / (1 + mq)) * e;
        mass2 = lens + (s / (1 + mq)) * e;
        thetaE1Sq = thetaE * thetaE / (1 + mq);
        thetaE2Sq = thetaE * thetaE * mq / (1 + mq);
    } else {
        mass1 = mass2 = lens;
    }
}

bool Deflector::Deflect(Vec2 theta, Vec2& alpha) const {
    const Vec2 d = theta - lens;
    Vec2 a{gamma1 * d.x + gamma2 * d.y, gamma2 * d.x - gamma1 * d.y};
    switch (kind) {
        case ModelKind::Point:
            AddPointMass(d, thetaE1Sq, a);
            break;
        case ModelKind::Binary:
            AddPointMass(theta - mass1, thetaE1Sq, a);
            AddPointMass(theta - mass2, thetaE2Sq, a);
            break;
        case ModelKind::Sis: {
            const double r = std::sqrt(d.x * d.x + d.y * d.y);
            a.x += thetaE * d.x / r;
            a.y += thetaE * d.y / r;
            break;
        }
        case ModelKind::Sie: {
            const double x = cosAngle * d.x + sinAngle * d.y;
            const double y = -sinAngle * d.x + cosAngle * d.y;
            double ax, ay;
            if (f == 0) {
                const double r = std::sqrt(x * x + y * y);
                ax = thetaE * x / r;
                ay = thetaE * y / r;
            } else {
                const double psi = std::sqrt(q * q * x * x + y * y);
                ax = sieScale * std::atan(f * x / psi);
                ay = sieScale * std::atanh(f * y / psi);
            }
            a.x += cosAngle * ax - sinAngle * ay;
            a.y += sinAngle * ax + cosAngle * ay;
            break;
        }
    }
    if (!Finite(a)) {
        return false;
    }
    alpha = a;
    return true;
}

bool Deflector::DeflectionGradient(Vec2 theta, Jacobian& gradient) const {
    const Vec2 d = theta - lens;
    Jacobian g{gamma1, gamma2, gamma2, -gamma1};
    switch (kind) {
        case ModelKind::Point:
            AddPointMassGradient(d, thetaE1Sq, g);
            break;
        case ModelKind::Binary:
            AddPointMassGradient(theta - mass1, thetaE1Sq, g);
            AddPointMassGradient(theta - mass2, thetaE2Sq, g);
            break;
        case ModelKind::Sis:
        case ModelKind::Sie: {
            // In the model's own axes ∂α/∂θ = θE·q/(ψ r²)·[[y², −xy], [−xy, x²]].
            const double x = cosAngle * d.x + sinAngle * d.y;
            const double y = -sinAngle * d.x + cosAngle * d.y;
            const double r2 = x * x + y * y;
            const double qq = kind == ModelKind::Sis ? 1 : q;
            const double psi = std::sqrt(qq * qq * x * x + y * y);
            const double s = thetaE * qq / (psi * r2);
            const double gxx = s * y * y, gxy = -s * x * y, gyy = s * x * x;
            const double c = cosAngle, n = sinAngle;
            // R·G′·Rᵀ with R the turn by the model's angle.
            const double c2 = c * c, n2 = n * n, cn = c * n;
            g.xx += c2 * gxx - 2 * cn * gxy + n2 * gyy;
            g.yy += n2 * gxx + 2 * cn * gxy + c2 * gyy;
            const double off = cn * (gxx - gyy) + (c2 - n2) * gxy;
            g.xy += off;
            g.yx += off;
            break;
        }
    }
    if (!std::isfinite(g.xx) || !std::isfinite(g.xy) || !std::isfinite(g.yy)) {
        return false;
    }
    gradient = g;
    return true;
}

}  // namespace optics::detail
