#pragma once

#include <QSize>
#include <QString>
#include <memory>

#include "animation/FrameWriter.h"

class QTemporaryDir;

namespace animation {

// Numbered PNG pictures, frame0001.png, frame0002.png, … (at least four digits), in a folder.
// The frames are written into a hidden folder beside the destination, which takes the
// destination's name at Finish(). The destination may be missing or an empty folder: a folder
// with files in it is never written into, so that nothing of the user's is overwritten.
class PngFrameFolderWriter final : public FrameWriter {
public:
    // Throws AnimationError when the destination is not usable.
    PngFrameFolderWriter(QString folder, QSize frameSize, int frameCount);
    ~PngFrameFolderWriter() override;

    void AddFrame(const QImage& frame) override;
    void Finish() override;

    // The file name of frame `index` (0-based) in an animation of `frameCount` frames.
    static QString FrameFileName(int index, int frameCount);

private:
    QString folder_;
    QSize frameSize_;
    int frameCount_;
    int framesAdded_ = 0;
    std::unique_ptr<QTemporaryDir> staging_;
};

}  // namespace animation
