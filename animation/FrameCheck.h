#pragma once

#include <QImage>
#include <QSize>

#include "animation/FrameWriter.h"

namespace animation {

// Every writer reports a failure so: an AnimationError of the kind it is.
[[noreturn]] inline void Fail(const QString& message,
                              imageio::WriteError kind = imageio::WriteError::WriteFailed) {
    throw AnimationError(message, kind);
}

// Throws AnimationError when frame number `frameNumber` (counted from 1) is not `expected` in size.
void RequireFrameSize(const QImage& frame, QSize expected, int frameNumber);

}  // namespace animation
