#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "animation/FrameWriter.h"

namespace animation {

struct WebPSettings {
    bool lossless = true;
    // Lossy: the picture quality, 0 to 100. Lossless: how hard to squeeze, 0 (fast) to 100.
    float quality = 75.0F;
    int frameDurationMs = 40;
    int loopCount = 0;  // 0: forever
};

// An animated WebP file. The frames are encoded as they arrive and the file is written at
// Finish(), under a temporary name first and then renamed over the destination.
class WebPAnimationWriter final : public FrameWriter {
public:
    // Throws AnimationError for an empty size or settings out of range.
    WebPAnimationWriter(QString path, QSize frameSize, const WebPSettings& settings);
    ~WebPAnimationWriter() override;

    void AddFrame(const QImage& frame) override;
    void Finish() override;

private:
    struct Encoder;
    QString path_;
    QSize frameSize_;
    WebPSettings settings_;
    int framesAdded_ = 0;
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace animation
