#include "OpticsScene.h"

namespace lab {

namespace {

optics::ModelKind OpticsKind(ModelKind kind) {
    switch (kind) {
        case ModelKind::PointMass:
            return optics::ModelKind::Point;
        case ModelKind::IsothermalSphere:
            return optics::ModelKind::Sis;
        case ModelKind::Elliptical:
            return optics::ModelKind::Sie;
        case ModelKind::Binary:
            return optics::ModelKind::Binary;
    }
    return optics::ModelKind::Point;
}

}  // namespace

optics::Sampling OpticsSampling(Sampling sampling) {
    switch (sampling) {
        case Sampling::Nearest:
            return optics::Sampling::Nearest;
        case Sampling::Bilinear:
            return optics::Sampling::Bilinear;
        case Sampling::Smooth:
            return optics::Sampling::Smooth;
    }
    return optics::Sampling::Nearest;
}

optics::LensModel OpticsModel(const Scene& scene) {
    const LensParameters& p = scene.parameters;
    optics::LensModel model;
    model.kind = OpticsKind(scene.model);
    model.thetaE = p.thetaE;
    model.axisRatio = p.axisRatio;
    model.angleDeg = p.angle;
    model.shear = p.shear;
    model.shearAngleDeg = p.shearAngle;
    model.massRatio = p.massRatio;
    model.separation = p.separation;
    model.lens = {scene.lensX, scene.lensY};
    return model;
}

}  // namespace lab
