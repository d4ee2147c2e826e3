#pragma once

#include <QImage>
#include <QRect>
#include <set>
#include <string>
#include <utility>

#include "render/ColorValue.h"

namespace canvastest {

inline constexpr render::ColorValue kGrey = render::RGB(128, 128, 128);

inline QRgb ToRgb32(render::ColorValue c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// An RGB32 surface, the view's size unless told, filled with one colour.
inline QImage Surface(render::ColorValue fill = kGrey, QSize size = QSize(700, 400)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToRgb32(fill));
    return image;
}

inline render::ColorValue ColorAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return render::RGB(qRed(p), qGreen(p), qBlue(p));
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels whose colour differs from `background`.
inline PixelSet Changed(const QImage& image, render::ColorValue background = kGrey) {
    PixelSet changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ColorAt(image, x, y) != background)
                changed.emplace(x, y);
    return changed;
}

inline QRect BoundingBox(const PixelSet& pixels) {
    QRect box;
    for (const auto& [x, y] : pixels)
        box |= QRect(x, y, 1, 1);
    return box;
}

inline std::string ColorName(render::ColorValue c) {
    return "RGB(" + std::to_string(c & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", " +
           std::to_string((c >> 16) & 0xFF) + ")";
}

// The first pixel, row by row, where `actual` differs from the part of `reference` whose top
// left is `origin`, with both colours; empty if none.
inline std::string FirstDifference(const QImage& actual, const QImage& reference,
                                   QPoint origin = QPoint(0, 0)) {
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const auto a = ColorAt(actual, x, y);
            const auto r = ColorAt(reference, x + origin.x(), y + origin.y());
            if (a != r) {
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + ColorName(a) +
                       ", expected " + ColorName(r);
            }
        }
    }
    return {};
}

}  // namespace canvastest
