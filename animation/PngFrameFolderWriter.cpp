#include "animation/PngFrameFolderWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>

#include "FrameCheck.h"

namespace animation {

namespace {

[[noreturn]] void Fail(const QString& message) {
    throw AnimationError(message.toStdString());
}

constexpr int kMinimumDigits = 4;

// The fastest zlib level: frames are working material for other tools, and a stronger
// level costs several times the time for a few per cent of size.
constexpr int kPngCompression = 1;

bool IsEmptyFolder(const QFileInfo& info) {
    return info.isDir() &&
           QDir(info.absoluteFilePath())
               .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

QString PngFrameFolderWriter::FrameFileName(int index, int frameCount) {
    const int digits =
        std::max(kMinimumDigits, static_cast<int>(QString::number(std::max(frameCount, 1)).size()));
    return QStringLiteral("frame%1.png").arg(index + 1, digits, 10, QLatin1Char('0'));
}

PngFrameFolderWriter::PngFrameFolderWriter(QString folder, QSize frameSize, int frameCount)
    : folder_(QFileInfo(folder).absoluteFilePath()),
      frameSize_(frameSize),
      frameCount_(frameCount) {
    if (frameSize_.isEmpty() || frameCount_ < 1) {
        Fail(QStringLiteral("an animation needs at least one frame of at least one pixel"));
    }
    const QFileInfo target(folder_);
    if (target.exists() && !IsEmptyFolder(target)) {
        Fail(QStringLiteral("'%1' %2; choose a new or empty folder for the frames")
                 .arg(folder, target.isDir() ? QStringLiteral("already holds files")
                                             : QStringLiteral("is a file")));
    }
    const QDir parent = target.absoluteDir();
    if (!parent.exists()) {
        Fail(QStringLiteral("cannot write frames into '%1': the folder '%2' does not exist")
                 .arg(folder, parent.path()));
    }
    staging_ = std::make_unique<QTemporaryDir>(
        parent.filePath(QStringLiteral(".%1-XXXXXX").arg(target.fileName())));
    if (!staging_->isValid()) {
        Fail(QStringLiteral("cannot write frames into '%1': %2")
                 .arg(parent.path(), staging_->errorString()));
    }
}

PngFrameFolderWriter::~PngFrameFolderWriter() = default;

void PngFrameFolderWriter::AddFrame(const QImage& frame) {
    if (!staging_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    if (framesAdded_ >= frameCount_) {
        Fail(QStringLiteral("the animation has only %1 frames").arg(frameCount_));
    }
    RequireFrameSize(frame, frameSize_, framesAdded_ + 1);
    const QString path = staging_->filePath(FrameFileName(framesAdded_, frameCount_));
    QImageWriter writer(path, "png");
    writer.setCompression(kPngCompression);
    if (!writer.write(frame)) {
        Fail(QStringLiteral("cannot write frame %1 into '%2': %3")
                 .arg(framesAdded_ + 1)
                 .arg(folder_, writer.errorString()));
    }
    ++framesAdded_;
}

void PngFrameFolderWriter::Finish() {
    if (!staging_) {
        Fail(QStringLiteral("the animation is already finished"));
    }
    if (framesAdded_ != frameCount_) {
        Fail(QStringLiteral("the animation has %1 of its %2 frames")
                 .arg(framesAdded_)
                 .arg(frameCount_));
    }
    const QFileInfo target(folder_);
    if (target.exists()) {
        // Still empty, as checked at the start: replace it by the finished folder.
        if (!IsEmptyFolder(target) || !QDir().rmdir(folder_)) {
            Fail(QStringLiteral("'%1' is no longer an empty folder; the frames were not written")
                     .arg(folder_));
        }
    }
    if (!QDir().rename(staging_->path(), folder_)) {
        Fail(QStringLiteral("cannot move the frames into '%1'").arg(folder_));
    }
    staging_->setAutoRemove(false);
    staging_.reset();
    // A temporary folder is made private to its owner; the finished one is an ordinary folder.
    QFile::setPermissions(folder_, QFile::permissions(folder_) | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

}  // namespace animation
