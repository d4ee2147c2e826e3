#pragma once

#include <QImage>
#include <functional>

#include "animation/FrameWriter.h"

namespace animation {

// Told after each frame; returning false cancels the export.
using ProgressCallback = std::function<bool(int framesDone, int frameCount)>;

using FrameSource = std::function<QImage(int index)>;

enum class ExportResult { Finished, Cancelled };

// Makes frames 0 … frameCount − 1 and hands them to the writer, then finishes it. On cancel
// the writer is left unfinished, so the destination stays as it was. Throws AnimationError.
ExportResult ExportAnimation(int frameCount, const FrameSource& frameAt, FrameWriter& writer,
                             const ProgressCallback& progress = {});

}  // namespace animation
