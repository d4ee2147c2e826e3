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

struct LensModel;

// Everything the programs know of a parameter, in one row: the member of LensModel that holds
// it, the key that names it on the command line (`--theta-e`) and in scene files
// (`theta-e = …`), its unit, the values it accepts, its default, how a control shows it, the
// models that take it, and what it is. The rows are kParameters in LensModel.h; a new parameter
// is its enumerator, its member and its row.
struct ParameterInfo {
    Parameter parameter;
    double LensModel::*value;  // none for the lens position, which is two numbers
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

// The default of a parameter, from its row (defined with the rows, after LensModel, whose own
// defaults read it).
constexpr double DefaultOf(Parameter parameter);

}  // namespace optics
