/*
 * Draws ellipses, lines and images into a borrowed RGB32 image, using pen and brush settings that
 * last from call to call. Shapes arrive as pixel lists already clipped to the surface;
 * PenPaintsStep picks the colour of each pen pixel, a PixelWriter made for that one call stores
 * it, and a PaintedArea grows to cover it. The resulting rectangle goes to onDrawn_ after the last
 * write, and a call that painted nothing stays silent.
 */
#include "render/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "CanvasShapes.h"

namespace render {

namespace {

// Turns 0x00BBGGRR into 0xFFRRGGBB: 0x005685 becomes 0xFF855600.
QRgb ToRgb32(ColorValue color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Collects the bounding box of the pixels a call paints.
class PaintedArea {
public:
    void Add(const QPoint& p) {
        left_ = std::min(left_, p.x());
        top_ = std::min(top_, p.y());
        right_ = std::max(right_, p.x());
        bottom_ = std::max(bottom_, p.y());
    }
    void Report(const std::function<void(const QRect&)>& onDrawn) const {
        // Before the first Add, left_ is INT_MAX and right_ is INT_MIN, so the test fails. Add
        // updates both axes together, so checking one is enough.
        if (onDrawn && left_ <= right_)
            onDrawn(QRect(QPoint(left_, top_), QPoint(right_, bottom_)));
    }

private:
    int left_ = INT_MAX;
    int top_ = INT_MAX;
    int right_ = INT_MIN;
    int bottom_ = INT_MIN;
};

// Writes pixels of the surface; detaches the image once rather than on every pixel.
class PixelWriter {
public:
    // bits() detaches a shared image, and the pointer is good only while the surface keeps that
    // buffer. Make a writer for each call and do not store it.
    explicit PixelWriter(QImage& surface)
        : bits_(reinterpret_cast<QRgb*>(surface.bits())),
          stride_(surface.bytesPerLine() / qsizetype(sizeof(QRgb))) {}
    // No bounds check: p must be inside the surface. The stride counts pixels, not bytes, so with
    // a stride of 700 the point (3, 2) is index 1403.
    void Set(const QPoint& p, QRgb color) const { bits_[p.y() * stride_ + p.x()] = color; }

private:
    QRgb* bits_;
    qsizetype stride_;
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
    // A caller that wants a clear brush must set the style after the colour.
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::SetBrushStyle(BrushStyle style) {
    brushStyle_ = style;
}

// On a false return the pixel must stay untouched, although color has been set.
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
    // Subtracting in 64 bits avoids int overflow when the corners are far apart.
    const std::int64_t width = std::abs(std::int64_t{x2} - x1);
    const std::int64_t height = std::abs(std::int64_t{y2} - y1);
    Q_ASSERT(width <= INT_MAX && height <= INT_MAX);
    if (width > INT_MAX || height > INT_MAX)
        return;
    const QRect box(QPoint(std::min(x1, x2), std::min(y1, y2)), QSize(int(width), int(height)));
    // Only a dotted outline needs its pixels in the order the pen traces them.
    const ShapePixels pixels =
        EllipsePixels(box, surface_.rect(), /*traced=*/penStyle_ == PenStyle::Dot);
    const PixelWriter writer(surface_);
    PaintedArea painted;
    if (brushStyle_ == BrushStyle::Solid) {
        const QRgb fill = ToRgb32(brushColor_);
        for (const QPoint& p : pixels.inside) {
            writer.Set(p, fill);
            painted.Add(p);
        }
    }
    for (std::size_t i = 0; i < pixels.outline.size(); ++i) {
        QRgb color;
        // A solid pen gives every step the same colour, which is why untraced order will do for
        // it.
        if (PenPaintsStep(std::int64_t(i), color)) {
            writer.Set(pixels.outline[i], color);
            painted.Add(pixels.outline[i]);
        }
    }
    painted.Report(onDrawn_);
}

void Canvas::MoveTo(int x, int y) {
    position_ = QPoint(x, y);
}

void Canvas::LineTo(int x, int y) {
    const PixelWriter writer(surface_);
    PaintedArea painted;
    for (const LinePixel& pixel : LinePixels(position_, QPoint(x, y), surface_.rect())) {
        QRgb color;
        // The step counts from the line's start, even when that is clipped away: going right from
        // x = -3, column 0 is step 3, a gap for a dotted pen.
        if (PenPaintsStep(pixel.step, color)) {
            writer.Set(pixel.point, color);
            painted.Add(pixel.point);
        }
    }
    // Moves on even if nothing was visible, so joined lines stay connected.
    position_ = QPoint(x, y);
    painted.Report(onDrawn_);
}

void Canvas::Draw(int x, int y, const QImage& bitmap) {
    // Rejects a far-off x or y before the QRect below adds the size to it, which could overflow.
    if (x >= surface_.width() || y >= surface_.height())
        return;
    // If bitmap shares its pixels with the surface, scanLine below detaches the surface, so the
    // source rows stay unchanged during the copy.
    const QImage source = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRect target = QRect(QPoint(x, y), source.size()) & surface_.rect();
    if (target.isEmpty())
        return;
    // Columns cut off on the left are skipped in the source too: x = -5 starts at source column 5.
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
