#pragma once

#include <QPainter>

#include "lab/ArrivalTimeContours.h"

namespace lab {

// Drawn in view pixels of the frame (FramePoint), like the other overlays.

// A bar of a round length on the sky ("1″", "0,5″", "1 mas") in the lower left corner and
// arrows to north (up) and east (left) in the upper right, for `arcsecPerPixel`.
void DrawSkyMarks(QPainter& painter, double arcsecPerPixel);

// The arrival-time contours, those through the saddle images stronger, and each image marked
// as a minimum, a saddle or a maximum; named beside it unless `named` is false (where the
// images' own labels carry the names).
void DrawArrivalTime(QPainter& painter, const ArrivalTimeContours& contours, bool named = true);
// "Minimum", "Sattel", "Maximum".
QString StationaryName(StationaryKind kind);

// The round length the scale bar shows, in arcseconds, and its label: the largest 1, 2 or 5
// times a power of ten of the unit that fits in `maximumPixels`.
struct ScaleBar {
    double arcsec;
    QString label;
};
ScaleBar ScaleBarFor(double arcsecPerPixel, double maximumPixels);

}  // namespace lab
