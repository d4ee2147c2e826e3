#pragma once

#include <QImage>

#include "AnimationOptions.h"
#include "ModelOptions.h"

namespace tools {

// Writes the animation of the request's track: the WebP file, the PNG frames, or both, each
// whole or not at all. Throws FileError (RenderCommand.h) when the source cannot be read or an
// output cannot be written.
void RunAnimation(const ModelRequest& request, const AnimationRequest& animation);

}  // namespace tools
