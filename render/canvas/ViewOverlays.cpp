/*
 * Draws the lens marker, a dotted ring and the axes over a picture through Canvas's shared pen and
 * brush. Each function sets just part of that state, so the order of calls affects the result.
 */
#include "render/ViewOverlays.h"

#include "lens/ModelConstants.h"
#include "render/PixelViews.h"

namespace render {

void DrawLensMarker(Canvas& canvas, int x, int y) {
    // From the largest disc to the smallest, each one pixel smaller on every side.
    for (int i = 1; i <= 34; ++i) {
        // Fill runs from (133, 86, 0) to (229, 182, 0), then from (255, 255, 0) to (255, 255,
        // 208).
        if (i <= 17) {
            canvas.SetBrushColor(RGB(6 * i + 127, 6 * i + 80, 0));
            canvas.SetPenColor(RGB(6 * i + 80, 6 * i + 80, 0));
        } else {
            const ColorValue color = RGB(255, 255, 13 * (i - 18));
            canvas.SetBrushColor(color);
            canvas.SetPenColor(color);
        }
        // The box is 2 * (34 - i) pixels across: 66 at first, 2 at i = 33.
        canvas.Ellipse(x + i - 34, y + i - 34, x + 34 - i, y + 34 - i);
    }
}

void DrawEinsteinRing(Canvas& canvas, const lens::LensOffsets& offsets) {
    const int radius = lens::EinsteinRadiusPixels();
    const int cx = offsets.LensOffsetX + kViewCentreX;
    const int cy = offsets.LensOffsetY + kViewCentreY;
    canvas.SetBrushStyle(BrushStyle::Clear);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.SetPenColor(clWhite);
    canvas.Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
}

void DrawAxes(Canvas& canvas) {
    canvas.SetPenStyle(PenStyle::Solid);
    canvas.SetPenColor(clSilver);
    canvas.MoveTo(kViewCentreX, 1);
    // LineTo omits its end point, so the last row painted is kViewHeight - 1.
    canvas.LineTo(kViewCentreX, kViewHeight);
    canvas.MoveTo(1, kViewCentreY);
    canvas.LineTo(1000, kViewCentreY);  // beyond the right edge, clipped
}

void RedrawView(Canvas& canvas, const QImage& picture, const lens::LensOffsets& offsets) {
    // The picture goes first, as it would cover the marker.
    canvas.Draw(0, 0, picture);
    DrawLensMarker(canvas, offsets.LensOffsetX + kViewCentreX, offsets.LensOffsetY + kViewCentreY);
}

}  // namespace render
