#pragma once

#include <QByteArray>
#include <QImage>

namespace picturegen {

// The bytes of a 24-bit Windows BMP file of `image`: a 14-byte file header and a 40-byte
// information header (no colour table, no compression, resolution 0), then the rows from the
// bottom one up, each pixel as blue, green, red. The image width times 3 must be a multiple of
// 4, as it is for all our pictures, so that the rows need no padding.
QByteArray EncodeBmp24(const QImage& image);

}  // namespace picturegen
