#pragma once

#include "lab/Scene.h"
#include "optics/Frame.h"
#include "optics/LensModel.h"

namespace lab {

// The scene's lens and sampling in the optics library's terms.
optics::LensModel OpticsModel(const Scene& scene);
optics::Sampling OpticsSampling(Sampling sampling);

}  // namespace lab
