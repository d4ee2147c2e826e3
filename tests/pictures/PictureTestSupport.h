#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace picturetest {

// The bytes of a compiled-in resource file, e.g. ":/pictures/source.bmp".
QByteArray ResourceBytes(const char* path);

// Little-endian fields of a file.
std::uint32_t U16At(const QByteArray& bytes, int offset);
std::uint32_t U32At(const QByteArray& bytes, int offset);

// The sky colour of the source picture, (26, 11, 11).
constexpr QRgb kSky = 0xFF1A0B0B;

// The pixels of `image` that differ from the sky and are joined to (x, y) through such pixels,
// eight-connected: one flag per pixel.
std::vector<std::uint8_t> ObjectAt(const QImage& image, int x, int y);

// Whether `p` lies inside the rectangle of columns x0–x1 and rows y0–y1.
inline bool Within(QPoint p, int x0, int y0, int x1, int y1) {
    return p.x() >= x0 && p.x() <= x1 && p.y() >= y0 && p.y() <= y1;
}

}  // namespace picturetest
