#include "CanvasShapes.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace render {

namespace {

__extension__ using Int128 = __int128;

constexpr QRgb kMaskOutline = 0xffff0000;
constexpr QRgb kMaskInside = 0xff00ff00;

// Qt's raster engine draws a one-pixel outline of QRect(x, y, w, h) over columns x … x + w and
// rows y … y + h, symmetric and unchanged by translation and clipping; so the box of covered
// pixels is passed one smaller, and only the visible part is rasterised.
void RasteriseEllipse(const QRect& box, const QRect& visible, ShapePixels& pixels) {
    QImage mask(visible.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setPen(QColor::fromRgb(kMaskOutline));
        painter.setBrush(QColor::fromRgb(kMaskInside));
        painter.translate(-visible.topLeft());
        painter.drawEllipse(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
    }
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            const QPoint point = visible.topLeft() + QPoint(x, y);
            if (row[x] == kMaskOutline) {
                pixels.outline.push_back(point);
            } else if (row[x] == kMaskInside) {
                pixels.inside.push_back(point);
            }
        }
    }
}

// Orders outline pixels by their angle on the ellipse, anticlockwise on screen from the
// right-hand end of the middle row.
void TraceOutline(const QRect& box, std::vector<QPoint>& outline) {
    const double cx = box.left() + (box.width() - 1) / 2.0;
    const double cy = box.top() + (box.height() - 1) / 2.0;
    auto angle = [&](const QPoint& p) {
        const double a = std::atan2((cy - p.y()) / box.height(), (p.x() - cx) / box.width());
        return a < 0 ? a + 2 * std::numbers::pi : a;
    };
    std::vector<std::pair<double, QPoint>> keyed;
    keyed.reserve(outline.size());
    for (const QPoint& p : outline)
        keyed.emplace_back(angle(p), p);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return std::pair(a.second.y(), a.second.x()) < std::pair(b.second.y(), b.second.x());
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        outline[i] = keyed[i].second;
}

}  // namespace

ShapePixels EllipsePixels(const QRect& box, const QRect& clip, bool traced) {
    ShapePixels pixels;
    const QRect visible = box & clip;
    if (visible.isEmpty())
        return pixels;
    if (box.width() <= 2 || box.height() <= 2) {
        for (int y = visible.top(); y <= visible.bottom(); ++y)
            for (int x = visible.left(); x <= visible.right(); ++x)
                pixels.outline.emplace_back(x, y);
    } else {
        RasteriseEllipse(box, visible, pixels);
    }
    if (traced)
        TraceOutline(box, pixels.outline);
    return pixels;
}

std::vector<LinePixel> LinePixels(QPoint from, QPoint to, const QRect& clip) {
    std::vector<LinePixel> pixels;
    // Step along the major axis; the minor coordinate is the nearest to the ideal line, halves
    // rounded away from the start. Coordinates may lie far outside the surface: differences
    // take 33 bits, and their products 128.
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
    if (steps == 0)
        return pixels;
    const std::int64_t minorDelta = xMajor ? dy : dx;
    const int majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
    const int minorSign = minorDelta > 0 ? 1 : -1;
    const std::int64_t majorStart = xMajor ? from.x() : from.y();
    const std::int64_t minorStart = xMajor ? from.y() : from.x();
    const std::int64_t clipLow = xMajor ? clip.left() : clip.top();
    const std::int64_t clipHigh = xMajor ? clip.right() : clip.bottom();
    // Only steps whose major coordinate lies inside the clip can paint.
    std::int64_t first = majorSign > 0 ? clipLow - majorStart : majorStart - clipHigh;
    std::int64_t last = majorSign > 0 ? clipHigh - majorStart : majorStart - clipLow;
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, steps - 1);
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t major = majorStart + majorSign * i;
        const auto offset = (Int128{2} * i * std::llabs(minorDelta) + steps) / (Int128{2} * steps);
        const std::int64_t minor = minorStart + minorSign * std::int64_t(offset);
        const std::int64_t x = xMajor ? major : minor;
        const std::int64_t y = xMajor ? minor : major;
        if (x >= clip.left() && x <= clip.right() && y >= clip.top() && y <= clip.bottom())
            pixels.push_back({QPoint(int(x), int(y)), i});
    }
    return pixels;
}

}  // namespace render
