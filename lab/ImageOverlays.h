#pragma once

#include <QPainter>
#include <QTransform>

#include "lab/LensSystem.h"
#include "lab/Scene.h"

namespace lab {

// Overlays are drawn in view pixels: FramePoint(θ) is θ + (350, 200), and the painter maps
// that to the centre of the output pixel that sees θ (see OverlayTransform).
QPointF FramePoint(QPointF angle);
// For a frame rendered at `zoom`: output pixel i sees view pixel i / zoom, and its centre lies
// half a pixel further.
QTransform OverlayTransform(double zoom);

// Closed curves, mapped by `toOutput` from view pixels (FramePoint) to the painter's device.
void DrawCurves(QPainter& painter, const std::vector<Polyline>& curves, const QColor& colour,
                const QTransform& toOutput, double penWidth);
// The curves with the fewest points (Douglas and Peucker) that leave every point dropped within a
// quarter of an output pixel of the line drawn, `toOutput` mapping view pixels (FramePoint) to
// the output: smooth folds shrink to a few segments, cusps keep their tips. The curves are traced
// finely enough for the sharpest picture; where they are drawn smaller or while a drag asks for
// speed, the points they do not need add only to the cost of stroking them.
std::vector<Polyline> ThinnedCurves(const std::vector<Polyline>& curves,
                                    const QTransform& toOutput);
void DrawEinsteinRing(QPainter& painter, const Scene& scene);
void DrawAxes(QPainter& painter);
// The lens, and for the binary each of its masses.
void DrawLensMarker(QPainter& painter, const Scene& scene, const std::vector<QPointF>& masses);
// A ring round each image with its signed magnification beside it, the labels placed clear of
// each other, the rings and the point masses, and a note that they are a point source's. A
// non-empty `kinds[i]` ("Minimum", …) goes before image i's magnification.
void DrawImageLabels(QPainter& painter, const std::vector<PointImage>& images,
                     const std::vector<QPointF>& masses, const std::vector<QString>& kinds = {});

// A line of text on a dark rounded box, placed in `within` by `alignment`, in the painter's
// font: a note that stays readable over any picture.
void DrawNote(QPainter& painter, const QRectF& within, Qt::Alignment alignment, const QString& text,
              const QColor& ink);

// The colours the lab uses for each kind of curve, in both views.
QColor CriticalColour();
QColor CausticColour();
QColor CutColour();

}  // namespace lab
