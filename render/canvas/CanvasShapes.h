#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

namespace render {

// The pixels of one shape inside a clip rectangle, its outline in the order a pen traces it.
struct ShapePixels {
    std::vector<QPoint> outline;
    std::vector<QPoint> inside;
};

// The ellipse inscribed in `box` (the columns and rows it covers): its one-pixel outline and the
// pixels within. With `traced`, the outline runs anticlockwise from the right-hand end of its
// middle; otherwise it is in row order. A box two pixels or less across has no inside: it is all
// outline.
ShapePixels EllipsePixels(const QRect& box, const QRect& clip, bool traced = true);

// The line from `from` up to, but not including, `to`, from `from` onwards. Its position in
// the trace is the step from `from`, so a clipped line keeps its dot pattern.
struct LinePixel {
    QPoint point;
    std::int64_t step;
};
std::vector<LinePixel> LinePixels(QPoint from, QPoint to, const QRect& clip);

}  // namespace render
