#include "resources/BuiltInPictures.h"

#include "PicturePixels.h"

namespace resources {

namespace {
// The pixels stay where they are, read-only: nothing is decoded or copied until a caller
// changes its picture.
QImage Wrap(const PicturePixels& pixels) {
    return QImage(pixels.bits, pixels.width, pixels.height, qsizetype(pixels.width) * 4,
                  QImage::Format_RGB32);
}
}  // namespace

QImage SourcePicture() {
    return Wrap(kSourcePixels);
}
QImage DisplayPicture() {
    return Wrap(kDisplayPixels);
}
QImage InfoPicture() {
    return Wrap(kInfoPixels);
}

QIcon ApplicationIcon() {
    return QIcon(QString::fromLatin1(kApplicationIconPath));
}

}  // namespace resources
