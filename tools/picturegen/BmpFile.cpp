#include "BmpFile.h"

#include <stdexcept>

#include "ByteWriter.h"

namespace picturegen {

QByteArray EncodeBmp24(const QImage& image) {
    constexpr std::uint32_t kHeaderSize = 14 + 40;
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t rowBytes = width * 3;
    if (rowBytes % 4 != 0) {
        throw std::invalid_argument("BMP rows of this width would need padding");
    }
    const std::uint32_t pixelBytes = rowBytes * height;

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(kHeaderSize + pixelBytes));
    ByteWriter out(bytes);
    // File header.
    out.Ascii("BM");
    out.U32(kHeaderSize + pixelBytes);
    out.U16(0);
    out.U16(0);
    out.U32(kHeaderSize);
    // Information header.
    out.U32(40);
    out.U32(width);
    out.U32(height);  // positive: rows stored bottom-up
    out.U16(1);       // planes
    out.U16(24);      // bits per pixel
    out.U32(0);       // no compression
    out.U32(pixelBytes);
    out.U32(0);  // horizontal pixels per metre
    out.U32(0);  // vertical pixels per metre
    out.U32(0);  // colours used
    out.U32(0);  // important colours

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            out.U8(static_cast<std::uint8_t>(qBlue(line[x])));
            out.U8(static_cast<std::uint8_t>(qGreen(line[x])));
            out.U8(static_cast<std::uint8_t>(qRed(line[x])));
        }
    }
    return bytes;
}

}  // namespace picturegen
