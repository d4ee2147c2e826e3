#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <utility>

#include "render/ColorValue.h"

namespace render {

enum class PenStyle { Solid, Dot };
enum class BrushStyle { Solid, Clear };

// A drawing surface with one pen and one brush that keep their attributes from one call to
// the next. Pen width 1, copy mode, no antialiasing; everything is clipped to the surface.
// A dotted pen paints one pixel and leaves the next, along the line or outline it traces.
class Canvas {
public:
    // `surface` is an RGB32 image that outlives the canvas.
    explicit Canvas(QImage& surface);

    BrushStyle GetBrushStyle() const { return brushStyle_; }

    void SetPenColor(ColorValue color);
    void SetPenStyle(PenStyle style);
    // Also makes a clear brush solid.
    void SetBrushColor(ColorValue color);
    void SetBrushStyle(BrushStyle style);

    // The ellipse inscribed in columns x1 … x2 − 1 and rows y1 … y2 − 1, outlined with the pen
    // and filled with the brush. A dotted outline's gaps take the brush colour when the brush
    // is solid and stay untouched when it is clear; the dots are counted along the visible part
    // of the outline. A box of zero width or height paints nothing; one two pixels or less
    // across is all outline. Boxes are less than 2³¹ pixels across.
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // A line from the current position up to, but not including, (x, y), which becomes the
    // current position. Its dots are counted from the current position.
    void LineTo(int x, int y);
    // Copies `bitmap` pixel for pixel with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage& bitmap);

    // Told the bounding box, clipped to the surface, of what each call painted; not told of a
    // call that painted nothing.
    void SetOnDrawn(std::function<void(const QRect&)> onDrawn) { onDrawn_ = std::move(onDrawn); }

private:
    // Whether the pen paints the pixel at `step` along its line, and in which colour.
    bool PenPaintsStep(std::int64_t step, QRgb& color) const;

    QImage& surface_;
    ColorValue penColor_ = clBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    ColorValue brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QPoint position_;
    std::function<void(const QRect&)> onDrawn_;
};

}  // namespace render
