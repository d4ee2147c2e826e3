#pragma once

#include <QPainter>

#include "lab/LensSystem.h"
#include "lab/Scene.h"

namespace lab {

// Overlays drawn in frame pixels: the painter maps frame pixel (i, j)'s top left corner to
// (i, j); a point θ lies at the centre of the pixel that sees it.
QPointF FramePoint(QPointF angle);

void DrawCurves(QPainter& painter, const std::vector<Polyline>& curves, const QColor& colour,
                Qt::PenStyle style = Qt::SolidLine);
void DrawEinsteinRing(QPainter& painter, const Scene& scene);
void DrawAxes(QPainter& painter);
void DrawLensMarker(QPainter& painter, const Scene& scene);
// A ring round each image with its signed magnification beside it.
void DrawImageLabels(QPainter& painter, const std::vector<PointImage>& images);

// The colours the lab uses for each kind of curve, in both views.
QColor CriticalColour();
QColor CausticColour();
QColor CutColour();

}  // namespace lab
