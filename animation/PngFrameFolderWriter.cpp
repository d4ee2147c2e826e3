#include "animation/PngFrameFolderWriter.h"

#include <algorithm>

#include "FrameCheck.h"
#include "imageio/OutputFile.h"

namespace animation {

namespace {

constexpr int kMinimumDigits = 4;

}  // namespace

QString PngFrameFolderWriter::FrameFileName(int index, int frameCount) {
    const int digits =
        std::max(kMinimumDigits, static_cast<int>(QString::number(std::max(frameCount, 1)).size()));
    return QStringLiteral("frame%1.png").arg(index + 1, digits, 10, QLatin1Char('0'));
}

PngFrameFolderWriter::PngFrameFolderWriter(QString folder, QSize frameSize, int frameCount)
    : folder_(std::move(folder)), frameSize_(frameSize), frameCount_(frameCount) {
    if (frameSize_.isEmpty() || frameCount_ < 1) {
        Fail(QStringLiteral("an animation needs at least one frame of at least one pixel"));
    }
    staging_ = std::make_unique<imageio::StagedFolder>();
    const imageio::WriteResult created = staging_->Create(folder_);
    switch (created.error) {
        case imageio::WriteError::None:
            return;
        case imageio::WriteError::NotEmptyFolder:
            Fail(QStringLiteral("'%1' %2; choose a new or empty folder for the frames")
                     .arg(folder_, created.detail),
                 created.error);
        case imageio::WriteError::NotFound:
            Fail(QStringLiteral("cannot write frames into '%1': the folder '%2' does not exist")
                     .arg(folder_, staging_->ParentFolder()),
                 created.error);
        default:
            Fail(QStringLiteral("cannot write frames into '%1': %2").arg(folder_, created.detail),
                 created.error);
    }
}

PngFrameFolderWriter::~PngFrameFolderWriter() = default;

void PngFrameFolderWriter::AddFrame(const QImage& frame) {
    if (committed_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    if (framesAdded_ >= frameCount_) {
        Fail(QStringLiteral("the animation has only %1 frames").arg(frameCount_));
    }
    RequireFrameSize(frame, frameSize_, framesAdded_ + 1);
    QByteArray png;
    imageio::WriteResult written =
        imageio::EncodePicture(frame, "png", png, imageio::PngSqueeze::Fastest);
    if (written) {
        written = staging_->AddFile(FrameFileName(framesAdded_, frameCount_), png);
    }
    if (!written) {
        Fail(QStringLiteral("cannot write frame %1 into '%2': %3")
                 .arg(framesAdded_ + 1)
                 .arg(folder_, written.detail),
             written.error);
    }
    ++framesAdded_;
}

void PngFrameFolderWriter::Prepare() {
    if (committed_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    if (framesAdded_ != frameCount_) {
        Fail(QStringLiteral("the animation has %1 of its %2 frames")
                 .arg(framesAdded_)
                 .arg(frameCount_));
    }
}

void PngFrameFolderWriter::Commit() {
    Prepare();
    const imageio::WriteResult moved = staging_->Commit();
    if (moved.error == imageio::WriteError::NotEmptyFolder) {
        Fail(QStringLiteral("'%1' %2; the frames were not written").arg(folder_, moved.detail),
             moved.error);
    }
    if (!moved) {
        Fail(QStringLiteral("cannot move the frames into '%1': %2").arg(folder_, moved.detail),
             moved.error);
    }
    committed_ = true;
}

void PngFrameFolderWriter::Finish() {
    Commit();
}

bool PngFrameFolderWriter::Withdraw() {
    if (!committed_) {
        return false;
    }
    staging_->Withdraw();
    committed_ = false;
    return true;
}

}  // namespace animation
