#include "RenderCommand.h"

#include <QFileInfo>
#include <new>

#include "imageio/OutputFile.h"
#include "imageio/PictureConversion.h"
#include "imageio/PictureFile.h"
#include "imageio/TerminalText.h"
#include "lens/LensModel.h"
#include "render/Canvas.h"
#include "render/LensedImagePass.h"
#include "render/QImagePixels.h"
#include "render/ViewOverlays.h"
#include "resources/BuiltInPictures.h"

namespace tools {

namespace {
// A 700 × 400 picture is at most a few megabytes in any format Qt reads.
constexpr qint64 kMaxSourceFileBytes = qint64(16) << 20;
constexpr int kSourceAllocationLimitMB = 32;

[[noreturn]] void FailFile(const QString& message) {
    throw FileError(imageio::EscapedForTerminal(message).toStdString());
}
}  // namespace

QImage Allocated(QImage picture) {
    if (picture.isNull()) {
        throw std::bad_alloc();
    }
    return picture;
}

QImage LoadSourcePicture(const RenderOptions& options) {
    if (!options.sourcePath) {
        return Allocated(resources::SourcePicture());
    }
    const QString& path = *options.sourcePath;
    imageio::ReadLimits limits;
    limits.maxFileBytes = kMaxSourceFileBytes;
    limits.allocationLimitMB = kSourceAllocationLimitMB;
    limits.requiredSize = QSize(render::kViewWidth, render::kViewHeight);
    imageio::PictureReadResult read = imageio::ReadPicture(path, limits);
    if (read.error == imageio::ReadError::WrongSize) {
        FailFile(QStringLiteral("source picture '%1' is %2 x %3 pixels; it must be 700 x 400")
                     .arg(path)
                     .arg(read.size.width())
                     .arg(read.size.height()));
    }
    if (!read) {
        FailFile(QStringLiteral("cannot read source picture '%1': %2").arg(path, read.detail));
    }
    return Allocated(imageio::ConvertedOnThisThread(read.picture, QImage::Format_RGB32));
}

QImage RenderPicture(const QImage& source, const RenderOptions& options) {
    QImage ResultBitmap =
        Allocated(QImage(render::kViewWidth, render::kViewHeight, QImage::Format_RGB32));
    lens::LensModel model;
    render::InitLensModel(model, render::SourceOf(source), render::SinkOf(ResultBitmap), nullptr);
    model.offsets = lens::LensOffsetsAt(options.sliderX, options.sliderY);
    render::LensedImagePass pass;
    pass.RenderLensedImage(model, render::SourceOf(source), render::SinkOf(ResultBitmap), nullptr);

    // One canvas for all overlays, so pen and brush carry over as they do on the view.
    render::Canvas canvas(ResultBitmap);
    for (const Overlay overlay : options.overlays) {
        switch (overlay) {
            case Overlay::Marker:
                render::DrawLensMarker(canvas, render::kViewCentreX + model.offsets.LensOffsetX,
                                       render::kViewCentreY + model.offsets.LensOffsetY);
                break;
            case Overlay::Ring:
                render::DrawEinsteinRing(canvas, model.offsets);
                break;
            case Overlay::Axes:
                render::DrawAxes(canvas);
                break;
        }
    }
    return ResultBitmap;
}

void SavePicture(const QImage& picture, const QString& path) {
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    const imageio::WriteResult written = imageio::WritePicture(path, picture, format);
    if (!written) {
        FailFile(QStringLiteral("cannot write '%1': %2").arg(path, written.detail));
    }
}

QString DeflectionTableCsv() {
    lens::DeflectionTable table;
    lens::ComputeDeflectionTable(lens::kModelConstants, table, nullptr);
    QString csv;
    for (int radius = 0; radius <= lens::DeflectionTable::kMaxRadius; ++radius) {
        csv += QStringLiteral("%1,%2\n").arg(radius).arg(table.Lookup(radius));
    }
    return csv;
}

}  // namespace tools
