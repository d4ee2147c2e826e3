/*
 * Paints ellipses, lines and images into a caller-owned RGB32 image, with a pen and brush whose
 * settings persist between calls. Ellipse and LineTo take clipped pixel lists from EllipsePixels
 * and LinePixels, ask PenPaintsStep for the colour of each pen pixel and write through SetPixel,
 * while Draw copies whole row spans. Each drawing call gathers the rectangle it touched and hands
 * it to onDrawn_ once, after its last write.
 */
#include "Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "CanvasShapes.h"

namespace render {

namespace {

// Reorders the channels: ColorValue keeps red in the low byte, QRgb in the third, and qRgb sets
// alpha to 255. So 0x0000FF becomes 0xFFFF0000.
QRgb ToRgb32(ColorValue color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Collects the bounding box of the pixels a call paints.
class PaintedArea {
public:
    void Add(const QPoint& p) { area_ |= QRect(p, QSize(1, 1)); }
    void Report(const std::function<void(const QRect&)>& onDrawn) const {
        if (onDrawn && !area_.isEmpty())
            onDrawn(area_);
    }

private:
    QRect area_;
};

}  // namespace

Canvas::Canvas(QImage& surface) : surface_(surface) {
    Q_ASSERT(surface.format() == QImage::Format_RGB32);
}

void Canvas::SetPenColor(ColorValue color) {
    penColor_ = color;
}

void Canvas::SetPenStyle(PenStyle style) {
    penStyle_ = style;
}

void Canvas::SetBrushColor(ColorValue color) {
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::SetBrushStyle(BrushStyle style) {
    brushStyle_ = style;
}

// Does no bounds check, so p must lie inside the surface; Ellipse and LineTo pass points already
// clipped to surface_.rect().
void Canvas::SetPixel(const QPoint& p, QRgb color) {
    reinterpret_cast<QRgb*>(surface_.scanLine(p.y()))[p.x()] = color;
}

bool Canvas::PenPaintsStep(std::int64_t step, QRgb& color) const {
    // One pixel on, one off. A gap takes the brush colour, as an opaque background would.
    if (penStyle_ == PenStyle::Solid || step % 2 == 0) {
        color = ToRgb32(penColor_);
        return true;
    }
    color = ToRgb32(brushColor_);
    return brushStyle_ == BrushStyle::Solid;
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    // Widened to 64 bits because the difference of two ints can overflow int. From x1 = 10 to x2 =
    // 20 the width is 10, covering columns 10 … 19.
    const std::int64_t width = std::abs(std::int64_t{x2} - x1);
    const std::int64_t height = std::abs(std::int64_t{y2} - y1);
    Q_ASSERT(width <= INT_MAX && height <= INT_MAX);
    if (width > INT_MAX || height > INT_MAX)
        return;
    const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(int(width), int(height)));
    const ShapePixels pixels = EllipsePixels(box, surface_.rect());
    PaintedArea painted;
    if (brushStyle_ == BrushStyle::Solid) {
        const QRgb fill = ToRgb32(brushColor_);
        for (const QPoint& p : pixels.inside) {
            SetPixel(p, fill);
            painted.Add(p);
        }
    }
    for (std::size_t i = 0; i < pixels.outline.size(); ++i) {
        QRgb color;
        // The index counts visible outline pixels only, so clipping can shift the dots.
        if (PenPaintsStep(std::int64_t(i), color)) {
            SetPixel(pixels.outline[i], color);
            painted.Add(pixels.outline[i]);
        }
    }
    painted.Report(onDrawn_);
}

void Canvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
    PaintedArea painted;
    for (const LinePixel& pixel : LinePixels(position_, QPoint(x, y), surface_.rect())) {
        QRgb color;
        if (PenPaintsStep(pixel.step, color)) {
            SetPixel(pixel.point, color);
            painted.Add(pixel.point);
        }
    }
    position_ = QPoint(x, y);
    painted.Report(onDrawn_);
}

void Canvas::Draw(int x, int y, const QImage& bitmap) {
    // Also keeps a large x or y from overflowing the far edge of the QRect below.
    if (x >= surface_.width() || y >= surface_.height())
        return;
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRect target = QRect(QPoint(x, y), source.size()) & surface_.rect();
    if (target.isEmpty())
        return;
    // With x = -5 the target starts at column 0 and the source at column 5.
    const int sourceLeft = target.left() - x;
    for (int row = target.top(); row <= target.bottom(); ++row) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(row - y)) + sourceLeft;
        auto* to = reinterpret_cast<QRgb*>(surface_.scanLine(row)) + target.left();
        std::memcpy(to, from, std::size_t(target.width()) * sizeof(QRgb));
    }
    if (onDrawn_)
        onDrawn_(target);
}

}  // namespace render
