#include "animation/AnimationExport.h"

namespace animation {

ExportResult ExportAnimation(int frameCount, const FrameSource& frameAt, FrameWriter& writer,
                             const ProgressCallback& progress) {
    for (int index = 0; index < frameCount; ++index) {
        writer.AddFrame(frameAt(index));
        if (progress && !progress(index + 1, frameCount)) {
            return ExportResult::Cancelled;
        }
    }
    writer.Finish();
    return ExportResult::Finished;
}

}  // namespace animation
