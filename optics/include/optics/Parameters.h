#pragma once

#include <array>
#include <cmath>
#include <string_view>

namespace optics {

enum class ModelKind { Point, Sis, Sie, Binary };

// The parameters a user can set; not every model takes every one (see Takes).
enum class Parameter {
    ThetaE,
    AxisRatio,
    Angle,
    Shear,
    ShearAngle,
    MassRatio,
    Separation,
    LensPosition,
};

// The values a setting accepts: a closed interval of finite numbers.
struct Range {
    double minimum;
    double maximum;
    bool Contains(double value) const {
        return std::isfinite(value) && value >= minimum && value <= maximum;
    }
};

// How a control shows a parameter: evenly, or by decades where its range spans several.
enum class ControlScale { Linear, Logarithmic };

// A set of models, one bit each.
constexpr unsigned ModelBit(ModelKind kind) {
    return 1u << unsigned(kind);
}
inline constexpr unsigned kEveryModel = ModelBit(ModelKind::Point) | ModelBit(ModelKind::Sis) |
                                        ModelBit(ModelKind::Sie) | ModelBit(ModelKind::Binary);

// Everything the programs know of a parameter, in one row: the key that names it on the
// command line (`--theta-e`) and in scene files (`theta-e = …`), its unit, the values it
// accepts, its default, how a control shows it, the models that take it, and what it is. A new
// parameter is one row here and one member of LensModel with its case in ValueOf.
struct ParameterInfo {
    Parameter parameter;
    std::string_view key;
    std::string_view noun;         // in messages: "the Einstein radius"
    std::string_view unit;         // "px", "deg", "theta-e" or empty
    std::string_view placeholder;  // in the usage text: "R", "DEG", "X Y"
    Range range;                   // for the lens position, each coordinate
    double defaultValue;           // for the lens position, each coordinate
    ControlScale scale;
    unsigned takenBy;       // ModelBit of each model that takes it
    std::string_view help;  // one line for the usage text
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
inline constexpr std::array<ParameterInfo, 8> kParameters{{
    {Parameter::ThetaE,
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
     "lens-at",
     "the lens position",
     "px",
     "X Y",
     {-2000, 2000},
     0,
     ControlScale::Linear,
     kEveryModel,
     "the lens position; 0 0 is the view centre"},
}};

constexpr const ParameterInfo& InfoOf(Parameter parameter) {
    for (const ParameterInfo& info : kParameters) {
        if (info.parameter == parameter) {
            return info;
        }
    }
    return kParameters[0];  // not reached: every parameter has its row
}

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

}  // namespace optics
