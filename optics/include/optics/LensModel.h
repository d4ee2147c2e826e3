#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "optics/Parameters.h"
#include "optics/Vec2.h"

namespace optics {

// A thin lens in the small-angle limit: it maps θ to β = θ − α(θ). Angles are in view pixels
// measured from the view centre, x to the right and y downwards; directions are in degrees
// from +x towards +y.
struct LensModel {
    ModelKind kind = ModelKind::Point;
    // Each value as its row in kParameters describes it.
    double thetaE = DefaultOf(Parameter::ThetaE);
    double axisRatio = DefaultOf(Parameter::AxisRatio);
    double angleDeg = DefaultOf(Parameter::Angle);
    double shear = DefaultOf(Parameter::Shear);
    double shearAngleDeg = DefaultOf(Parameter::ShearAngle);
    double massRatio = DefaultOf(Parameter::MassRatio);
    double separation = DefaultOf(Parameter::Separation);
    Vec2 lens{DefaultOf(Parameter::LensPosition), DefaultOf(Parameter::LensPosition)};

    bool operator==(const LensModel&) const = default;
};

// The ranges are chosen for the 700 × 400 view:
// - θE: below half a pixel the ring vanishes in its own pixel; at 2000 px, five times the
//   view's half-diagonal, every pixel in view lies deep inside the ring.
// - axis ratio: flatter than 1 : 20 no galaxy is; the cut then reaches far beyond the view.
// - shear: the critical curves grow as 1 / (1 − γ), twenty times θE at the top.
// - mass ratio: an Earth-mass planet of a sun-like star (3e-6) is within a factor of three of
//   1e-5, and the planetary caustics stay wider than 1e-3 θE.
// - separation: closer, the two masses act as one to better than 1e-3 of θE; wider, as two
//   single lenses whose shear on each other is below 1 %.
// - lens position: far enough to push the lens out of the frame, and no further.
inline constexpr auto kParameters = std::to_array<ParameterInfo>({
    {Parameter::ThetaE,
     &LensModel::thetaE,
     "theta-e",
     "the Einstein radius",
     "px",
     "R",
     {0.5, 2000},
     95,
     ControlScale::Logarithmic,
     kEveryModel,
     "Einstein radius in pixels; for the sie the semi-major axis of its critical ellipse"},
    {Parameter::AxisRatio,
     &LensModel::axisRatio,
     "axis-ratio",
     "the axis ratio",
     "",
     "Q",
     {0.05, 1},
     0.7,
     ControlScale::Linear,
     ModelBit(ModelKind::Sie),
     "sie: minor over major axis"},
    {Parameter::Angle,
     &LensModel::angleDeg,
     "angle",
     "the angle",
     "deg",
     "DEG",
     {-HUGE_VAL, HUGE_VAL},
     0,
     ControlScale::Linear,
     ModelBit(ModelKind::Sie) | ModelBit(ModelKind::Binary),
     "sie: direction of the major axis; binary: from the heavier mass to the lighter"},
    {Parameter::Shear,
     &LensModel::shear,
     "shear",
     "the shear",
     "",
     "G",
     {0, 0.95},
     0,
     ControlScale::Linear,
     kEveryModel,
     "external shear, any model"},
    {Parameter::ShearAngle,
     &LensModel::shearAngleDeg,
     "shear-angle",
     "the shear angle",
     "deg",
     "DEG",
     {-HUGE_VAL, HUGE_VAL},
     0,
     ControlScale::Linear,
     kEveryModel,
     "direction of the shear"},
    {Parameter::MassRatio,
     &LensModel::massRatio,
     "mass-ratio",
     "the mass ratio",
     "",
     "Q",
     {1e-5, 1},
     1,
     ControlScale::Logarithmic,
     ModelBit(ModelKind::Binary),
     "binary: lighter over heavier mass"},
    {Parameter::Separation,
     &LensModel::separation,
     "separation",
     "the separation",
     "theta-e",
     "S",
     {0.05, 10},
     1,
     ControlScale::Logarithmic,
     ModelBit(ModelKind::Binary),
     "binary: distance of the masses in Einstein radii; the centre of mass sits at the lens "
     "position"},
    {Parameter::LensPosition,
     nullptr,
     "lens-at",
     "the lens position",
     "px",
     "X Y",
     {-2000, 2000},
     0,
     ControlScale::Linear,
     kEveryModel,
     "the lens position; 0 0 is the view centre"},
});

constexpr const ParameterInfo& InfoOf(Parameter parameter) {
    for (const ParameterInfo& info : kParameters) {
        if (info.parameter == parameter) {
            return info;
        }
    }
    return kParameters[0];  // not reached: every parameter has its row
}

// Each enumerator has its row, in order, and every row of one number names its member.
constexpr bool RowsAreComplete() {
    for (std::size_t index = 0; index < kParameters.size(); ++index) {
        const ParameterInfo& info = kParameters[index];
        const bool pair = info.parameter == Parameter::LensPosition;
        if (std::size_t(info.parameter) != index || (info.value == nullptr) != pair) {
            return false;
        }
    }
    return std::size_t(Parameter::LensPosition) + 1 == kParameters.size();
}
static_assert(RowsAreComplete(), "kParameters must hold one row per Parameter, in order");

constexpr double DefaultOf(Parameter parameter) {
    return InfoOf(parameter).defaultValue;
}

inline Range RangeOf(Parameter parameter) {
    return InfoOf(parameter).range;
}

// Whether `kind` takes `parameter`; θE, shear, its angle and the lens position are taken by all.
constexpr bool Takes(ModelKind kind, Parameter parameter) {
    return (InfoOf(parameter).takenBy & ModelBit(kind)) != 0;
}

// The key of the parameter: theta-e, axis-ratio, angle, shear, shear-angle, mass-ratio,
// separation, lens-at.
constexpr std::string_view NameOf(Parameter parameter) {
    return InfoOf(parameter).key;
}

// Where a point source may stand, in each coordinate: far enough to leave the frame many
// times over.
Range SourcePositionRange();

// The value of a parameter of one number (not the lens position) in `model`.
double& ValueOf(LensModel& model, Parameter parameter);
double ValueOf(const LensModel& model, Parameter parameter);

// The singular isothermal sphere and ellipse: galaxies, sized by a velocity dispersion and cut
// by a line the images cannot cross.
constexpr bool IsIsothermal(ModelKind kind) {
    return kind == ModelKind::Sis || kind == ModelKind::Sie;
}

// Lower-case command-line names: point, sis, sie, binary.
std::string_view NameOf(ModelKind kind);
std::optional<ModelKind> ModelKindNamed(std::string_view name);

// Whether `b` is `a` enlarged about its centre by b.thetaE / a.thetaE, wherever it stands: the
// same lens but for θE and position. θE is then the only length that differs, every other
// parameter being an angle or a ratio (the binary's separation is in θE), so the deflection,
// and with it the critical curves, caustics and cuts, grow by that factor. A parameter in
// pixels added to the table makes it false until it is compared here as well.
constexpr bool ScaledByThetaE(const LensModel& a, const LensModel& b) {
    for (const ParameterInfo& info : kParameters) {
        if (info.unit == "px" && info.parameter != Parameter::ThetaE &&
            info.parameter != Parameter::LensPosition) {
            return false;
        }
    }
    LensModel aAsB = a;
    aAsB.thetaE = b.thetaE;
    aAsB.lens = b.lens;
    return a.thetaE > 0 && b.thetaE > 0 && aAsB == b;
}

// None when the model is valid; otherwise one sentence that names the bad value and the range
// it must lie in (RangeOf), e.g. "the shear must be from 0 to 0.95, not 1".
std::optional<std::string> ValidationError(const LensModel& model);

}  // namespace optics
