#pragma once

#include <QImage>
#include <QSize>

namespace animation {

// Throws AnimationError when frame number `frameNumber` (counted from 1) is not `expected` in size.
void RequireFrameSize(const QImage& frame, QSize expected, int frameNumber);

}  // namespace animation
