#pragma once

#include <QImage>

#include "lens/LensOffsets.h"
#include "render/Canvas.h"

namespace render {

// 34 concentric filled discs centred on (x, y), from dark olive outside to pale yellow inside.
// Their outlines take the pen style in force, so after the Einstein ring and until the next
// axes they are dotted, their gaps showing each disc's fill. Leaves the brush solid.
void DrawLensMarker(Canvas& canvas, int x, int y);

// A dotted white circle of the Einstein radius around the lens; its gaps and inside leave the
// picture as it was. Leaves the pen dotted and the brush clear.
void DrawEinsteinRing(Canvas& canvas, const lens::LensOffsets& offsets);

// Silver lines through the view centre: column 350 from row 1, row 200 from column 1.
// Leaves the pen solid.
void DrawAxes(Canvas& canvas);

// Puts `picture` back on the view and draws the marker at the lens.
void RedrawView(Canvas& canvas, const QImage& picture, const lens::LensOffsets& offsets);

}  // namespace render
