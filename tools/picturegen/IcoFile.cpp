#include "IcoFile.h"

#include "ByteWriter.h"

namespace picturegen {

QByteArray EncodeIco16(const IconPixels& icon) {
    constexpr std::uint32_t kColourRowBytes = kIconSize / 2;  // two pixels a byte: 16
    constexpr std::uint32_t kMaskRowBytes = 4;                // 32 bits, already a multiple of 4
    constexpr std::uint32_t kImageBytes =
        40 + 16 * 4 + kIconSize * (kColourRowBytes + kMaskRowBytes);
    constexpr std::uint32_t kDirectoryBytes = 6 + 16;

    QByteArray bytes;
    ByteWriter out(bytes);
    // Icon directory: reserved, type 1 (icon), one image.
    out.U16(0);
    out.U16(1);
    out.U16(1);
    // Its one entry.
    out.U8(kIconSize);
    out.U8(kIconSize);
    out.U8(16);  // colours
    out.U8(0);
    out.U16(1);  // planes
    out.U16(4);  // bits per pixel
    out.U32(kImageBytes);
    out.U32(kDirectoryBytes);
    // Bitmap information header; the height counts the colour rows and the mask rows.
    out.U32(40);
    out.U32(kIconSize);
    out.U32(2 * kIconSize);
    out.U16(1);
    out.U16(4);
    out.U32(0);  // no compression
    out.U32(kIconSize * (kColourRowBytes + kMaskRowBytes));
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    for (const QRgb c : StandardPalette()) {
        out.U8(static_cast<std::uint8_t>(qBlue(c)));
        out.U8(static_cast<std::uint8_t>(qGreen(c)));
        out.U8(static_cast<std::uint8_t>(qRed(c)));
        out.U8(0);
    }
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; x += 2) {
            const std::size_t i = static_cast<std::size_t>(y) * kIconSize + x;
            out.U8(static_cast<std::uint8_t>((icon[i] << 4) | icon[i + 1]));
        }
    }
    for (std::uint32_t i = 0; i < kIconSize * kMaskRowBytes; ++i) {
        out.U8(0);  // every pixel opaque
    }
    return bytes;
}

}  // namespace picturegen
