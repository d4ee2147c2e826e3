#include "RenderCommand.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "lens/LensModel.h"
#include "render/Canvas.h"
#include "render/LensedImagePass.h"
#include "render/QImagePixels.h"
#include "render/ViewOverlays.h"
#include "resources/BuiltInPictures.h"

namespace tools {

namespace {
[[noreturn]] void Fail(const QString& message) {
    throw FileError(message.toStdString());
}
}  // namespace

QImage LoadSourcePicture(const RenderOptions& options) {
    if (!options.sourcePath) {
        return resources::SourcePicture();
    }
    const QString& path = *options.sourcePath;
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        Fail(QStringLiteral("cannot read source picture '%1': %2").arg(path, reader.errorString()));
    }
    if (picture.width() != render::kViewWidth || picture.height() != render::kViewHeight) {
        Fail(QStringLiteral("source picture '%1' is %2 x %3 pixels; it must be 700 x 400")
                 .arg(path)
                 .arg(picture.width())
                 .arg(picture.height()));
    }
    return picture.convertToFormat(QImage::Format_RGB32);
}

QImage RenderPicture(const QImage& source, const RenderOptions& options) {
    QImage ResultBitmap(render::kViewWidth, render::kViewHeight, QImage::Format_RGB32);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("cannot write '%1': %2").arg(path, file.errorString()));
    }
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QImageWriter writer(&file, format);
    if (!writer.write(picture)) {
        file.cancelWriting();
        Fail(QStringLiteral("cannot write '%1': %2").arg(path, writer.errorString()));
    }
    if (!file.commit()) {
        Fail(QStringLiteral("cannot write '%1': %2").arg(path, file.errorString()));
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
