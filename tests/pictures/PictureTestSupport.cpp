/*
 * Helpers that read resource files, decode their little-endian fields and find connected objects
 * in a picture. The 32-bit read is built from two 16-bit reads, and neither checks the offset, so
 * the caller must know that the bytes are there.
 */
#include "PictureTestSupport.h"

#include <QFile>
#include <deque>

namespace picturetest {

QByteArray ResourceBytes(const char* path) {
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

std::uint32_t U16At(const QByteArray& bytes, int offset) {
    // Reading through unsigned char keeps bytes from 0x80 up from turning negative. The bytes 34
    // 12 (hex) give 0x1234.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    return b[0] | (b[1] << 8);
}

std::uint32_t U32At(const QByteArray& bytes, int offset) {
    return U16At(bytes, offset) | (U16At(bytes, offset + 2) << 16);
}

std::vector<std::uint8_t> ObjectAt(const QImage& image, int x, int y) {
    const int w = image.width();
    const int h = image.height();
    std::vector<std::uint8_t> object(static_cast<std::size_t>(w) * h, 0);
    auto at = [w](int px, int py) { return static_cast<std::size_t>(py) * w + px; };
    std::deque<QPoint> queue{QPoint(x, y)};
    // The starting pixel is marked without a look at its colour, so the result holds at least one
    // pixel even when the start is sky.
    object[at(x, y)] = 1;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (int ny = p.y() - 1; ny <= p.y() + 1; ++ny) {
            for (int nx = p.x() - 1; nx <= p.x() + 1; ++nx) {
                // The range tests come first because the flag lookup and pixel() need a valid
                // position.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || object[at(nx, ny)] ||
                    image.pixel(nx, ny) == kSky) {
                    continue;
                }
                // Marking a pixel when it is queued, not when it is taken out, lets it enter the
                // queue only once.
                object[at(nx, ny)] = 1;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return object;
}

}  // namespace picturetest
