#include "lab/FrameComposer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "ImageOverlays.h"
#include "Observation.h"
#include "ObservationOverlay.h"
#include "SkyOverlays.h"
#include "lab/ArrivalTimeContours.h"
#include "lab/SceneModel.h"
#include "lab/SkyReadOuts.h"

namespace lab {

namespace {

// The kind of each image, from the arrival-time surface's stationary point at its place.
std::vector<QString> StationaryNames(const std::vector<PointImage>& images,
                                     const ArrivalTimeContours& contours) {
    std::vector<QString> names;
    for (const PointImage& image : images) {
        QString name;
        for (const StationaryImage& stationary : contours.images) {
            const QPointF d = stationary.position - image.position;
            if (std::hypot(d.x(), d.y()) < 1.0)
                name = StationaryName(stationary.kind);
        }
        names.push_back(name);
    }
    return names;
}

}  // namespace

QSize FrameSize(double zoom) {
    return {int(std::lround(kFrameWidth * zoom)), int(std::lround(kFrameHeight * zoom))};
}

int SmoothGridAt(double deviceRatio) {
    return std::max(1, int(std::lround(4 / std::max(deviceRatio, 1.0))));
}

namespace {

// How the curves are drawn: the lens's own with every traced point, as the renderer draws them,
// or the quick ones (LensSystem::quickCurves) with only as many points as leave the stroke within
// a quarter of an output pixel of theirs.
enum class CurveDetail { Traced, Thinned };

QImage Compose(const Scene& scene, const QImage& sourcePicture, const LensSystem& lens,
               optics::Sampling sampling, double zoom, const std::function<bool()>& cancelled,
               double deviceRatio, CurveDetail detail) {
    const QSize size = FrameSize(zoom);
    QImage frame(size, QImage::Format_RGB32);
    lens.render(sourcePicture, {scene.sourceX, scene.sourceY}, sampling, zoom, frame, cancelled,
                SmoothGridAt(deviceRatio));
    if (cancelled && cancelled())
        return frame;

    const Overlays& o = scene.overlays;
    const bool starImages = scene.source == SourceKind::Star;
    const std::optional<double> arcsecPerPixel = SkyArcsecPerPixel(scene);
    if (!(o.marker || o.critical || o.caustics || o.cut || o.ring || o.axes || o.arrivalTime ||
          starImages || arcsecPerPixel || scene.observed.system))
        return frame;

    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(OverlayTransform(zoom));
    if (o.axes)
        DrawAxes(painter);
    if (o.ring)
        DrawEinsteinRing(painter, scene);
    // Where the images carry labels, their kinds go into them, not beside them as well.
    std::optional<ArrivalTimeContours> contours;
    if (o.arrivalTime) {
        contours = ContourArrivalTime(scene, lens);
        DrawArrivalTime(painter, *contours, !starImages);
    }
    // In the renderer's order and pen, so that at zoom 1 the pictures agree to the pixel.
    const QTransform toFrame = OverlayTransform(zoom);
    const double pen = 1.5 * zoom;
    const auto drawCurves = [&](const std::vector<Polyline>& curves, const QColor& colour) {
        DrawCurves(painter,
                   detail == CurveDetail::Thinned ? ThinnedCurves(curves, toFrame) : curves, colour,
                   toFrame, pen);
    };
    if (o.critical || o.caustics || o.cut) {
        const LensCurves& curves =
            detail == CurveDetail::Thinned ? lens.quickCurves() : lens.curves();
        if (o.critical)
            drawCurves(curves.critical, CriticalColour());
        if (o.caustics)
            drawCurves(curves.caustics, CausticColour());
        if (o.cut)
            drawCurves(curves.cut, CutColour());
    }
    if (starImages) {
        // The labels keep clear of the lens marker and of each mass of a binary.
        std::vector<QPointF> marks;
        if (o.marker) {
            marks = lens.pointMasses();
            marks.emplace_back(scene.model.lens.x, scene.model.lens.y);
        }
        const std::vector<PointImage> images = lens.images({scene.sourceX, scene.sourceY});
        DrawImageLabels(painter, images, marks,
                        contours ? StationaryNames(images, *contours) : std::vector<QString>{});
    }
    if (o.marker)
        DrawLensMarker(painter, scene, lens.pointMasses());
    if (scene.observed.system)
        DrawObservation(painter, scene, EvaluateObservation(scene));
    if (arcsecPerPixel)
        DrawSkyMarks(painter, *arcsecPerPixel);
    return frame;
}

}  // namespace

QImage ComposeFrame(const Scene& scene, const QImage& sourcePicture, const LensSystem& lens,
                    optics::Sampling sampling, double zoom, const std::function<bool()>& cancelled,
                    double deviceRatio) {
    return Compose(scene, sourcePicture, lens, sampling, zoom, cancelled, deviceRatio,
                   CurveDetail::Traced);
}

QImage ComposeMovingFrame(const Scene& scene, const QImage& sourcePicture, const LensSystem& lens,
                          double zoom) {
    return Compose(scene, sourcePicture, lens, optics::Sampling::Nearest, zoom, {}, 1,
                   CurveDetail::Thinned);
}

}  // namespace lab
