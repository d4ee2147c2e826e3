#include "optics/LensModel.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "Describe.h"

namespace optics {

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

Range SourcePositionRange() {
    return {-20000, 20000};
}

double& ValueOf(LensModel& model, Parameter parameter) {
    if (const auto member = InfoOf(parameter).value) {
        return model.*member;
    }
    throw std::logic_error("the lens position is two numbers, not one");
}

double ValueOf(const LensModel& model, Parameter parameter) {
    return ValueOf(const_cast<LensModel&>(model), parameter);
}

std::optional<std::string> ValidationError(const LensModel& model) {
    auto check = [](std::string_view name, double value,
                    const Range& range) -> std::optional<std::string> {
        if (!std::isfinite(value)) {
            return std::string(name) + " must be a finite number, not " + detail::Describe(value);
        }
        if (!range.Contains(value)) {
            return detail::OutOfRange(std::string(name), range.minimum, range.maximum, value);
        }
        return std::nullopt;
    };
    for (const ParameterInfo& info : kParameters) {
        if (info.parameter == Parameter::LensPosition) {
            for (const auto& [axis, value] : {std::pair{"x", model.lens.x}, {"y", model.lens.y}}) {
                const std::string name = "the lens's " + std::string(axis);
                if (auto error = check(name, value, info.range)) {
                    return error;
                }
            }
        } else if (auto error = check(info.noun, ValueOf(model, info.parameter), info.range)) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace optics
