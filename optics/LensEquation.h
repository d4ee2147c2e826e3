#pragma once

#include "Deflector.h"

namespace optics::detail {

// Newton's method on β(θ) = source from the θ given, each step halved until the residual
// shrinks; true, with θ the image, when it converged to far below a thousandth of a pixel.
bool SolveLensEquation(const Deflector& deflector, Vec2 source, Vec2& theta);

}  // namespace optics::detail
