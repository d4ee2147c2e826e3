#pragma once

#include <QImage>

#include "render/PixelViews.h"

namespace render {

// Pixel views over an image in QImage::Format_RGB32, whose pixels are 0xffRRGGBB words.
inline PixelSource SourceOf(const QImage& image) {
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    return {reinterpret_cast<const Rgb32*>(image.constBits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

inline PixelSink SinkOf(QImage& image) {
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    return {reinterpret_cast<Rgb32*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / 4};
}

}  // namespace render
