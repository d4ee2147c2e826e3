#pragma once

#include <QImage>

namespace resources {

// A picture's pixels as compiled into the program: rows top to bottom, width × 4 bytes each,
// in `format` (RGB32, or premultiplied ARGB32 for a picture with transparency).
struct PicturePixels {
    const unsigned char* bits;
    int width;
    int height;
    QImage::Format format;
};

// Decoded from source.bmp, display.bmp, info.bmp and gravitationslinsen.ico at build time
// (PicturePixelsTool.cpp).
extern const PicturePixels kSourcePixels;
extern const PicturePixels kDisplayPixels;
extern const PicturePixels kInfoPixels;
extern const PicturePixels kIconPixels;

}  // namespace resources
