#include "optics/LensModel.h"

#include <cmath>

#include "Describe.h"

namespace optics {

bool Takes(ModelKind kind, Parameter parameter) {
    switch (parameter) {
        case Parameter::ThetaE:
        case Parameter::Shear:
        case Parameter::ShearAngle:
        case Parameter::LensPosition:
            return true;
        case Parameter::AxisRatio:
            return kind == ModelKind::Sie;
        case Parameter::Angle:
            return kind == ModelKind::Sie || kind == ModelKind::Binary;
        case Parameter::MassRatio:
        case Parameter::Separation:
            return kind == ModelKind::Binary;
    }
    return false;
}

std::string_view NameOf(ModelKind kind) {
    switch (kind) {
        case ModelKind::Point:
            return "point";
        case ModelKind::Sis:
            return "sis";
        case ModelKind::Sie:
            return "sie";
        case ModelKind::Binary:
            return "binary";
    }
    return "?";
}

std::optional<ModelKind> ModelKindNamed(std::string_view name) {
    for (const ModelKind kind :
         {ModelKind::Point, ModelKind::Sis, ModelKind::Sie, ModelKind::Binary}) {
        if (name == NameOf(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view NameOf(Parameter parameter) {
    switch (parameter) {
        case Parameter::ThetaE:
            return "theta-e";
        case Parameter::AxisRatio:
            return "axis-ratio";
        case Parameter::Angle:
            return "angle";
        case Parameter::Shear:
            return "shear";
        case Parameter::ShearAngle:
            return "shear-angle";
        case Parameter::MassRatio:
            return "mass-ratio";
        case Parameter::Separation:
            return "separation";
        case Parameter::LensPosition:
            return "lens-at";
    }
    return "?";
}

std::optional<std::string> ValidationError(const LensModel& model) {
    const struct {
        const char* name;
        double value;
    } all[] = {{"the Einstein radius", model.thetaE},
               {"the axis ratio", model.axisRatio},
               {"the angle", model.angleDeg},
               {"the shear", model.shear},
               {"the shear angle", model.shearAngleDeg},
               {"the mass ratio", model.massRatio},
               {"the separation", model.separation},
               {"the lens's x", model.lens.x},
               {"the lens's y", model.lens.y}};
    for (const auto& [name, value] : all) {
        if (!std::isfinite(value)) {
            return std::string(name) + " must be a finite number, not " + detail::Describe(value);
        }
    }
    if (!(model.thetaE > 0)) {
        return "the Einstein radius must be above 0, not " + detail::Describe(model.thetaE);
    }
    if (!(model.axisRatio > 0 && model.axisRatio <= 1)) {
        return "the axis ratio must be above 0 and at most 1, not " +
               detail::Describe(model.axisRatio);
    }
    if (!(model.shear >= 0 && model.shear < 1)) {
        return "the shear must be at least 0 and below 1, not " + detail::Describe(model.shear);
    }
    if (!(model.massRatio > 0 && model.massRatio <= 1)) {
        return "the mass ratio must be above 0 and at most 1, not " +
               detail::Describe(model.massRatio);
    }
    if (!(model.separation > 0)) {
        return "the separation must be above 0, not " + detail::Describe(model.separation);
    }
    return std::nullopt;
}

}  // namespace optics
