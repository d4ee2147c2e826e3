#pragma once

#include <optional>

#include "optics/Frame.h"
#include "optics/LensModel.h"

namespace oracle {

// β = θ − α(θ) written straight from the model's formulas, one ray at a time: the tests'
// oracle and the benchmarks' baseline for the optics library.
std::optional<optics::Vec2> PlainBeta(const optics::LensModel& model, optics::Vec2 theta);

// The frame as a plain per-pixel double loop over PlainBeta.
void PlainRenderFrame(const optics::LensModel& model, const optics::SourcePixels& source,
                      const optics::FramePixels& frame, const optics::FrameSettings& settings);

}  // namespace oracle
