#pragma once

#include <QImage>
#include <stdexcept>

namespace animation {

// A file or folder that could not be written; the message names it and the reason.
class AnimationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes the frames of one animation in order. Nothing appears at the destination until Finish()
// returns; a writer destroyed before that leaves no trace of itself.
class FrameWriter {
public:
    virtual ~FrameWriter() = default;
    FrameWriter() = default;
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // Every frame must have the size the writer was made for. Throws AnimationError.
    virtual void AddFrame(const QImage& frame) = 0;

    // Puts the whole animation in place. Throws AnimationError and leaves nothing behind.
    virtual void Finish() = 0;
};

}  // namespace animation
