#include "resources/BuiltInPictures.h"

#include <QPixmap>

#include "PicturePixels.h"

namespace resources {

namespace {
// The pixels stay where they are, read-only: nothing is decoded or copied until a caller
// changes its picture.
QImage Wrap(const PicturePixels& pixels) {
    return QImage(pixels.bits, pixels.width, pixels.height, qsizetype(pixels.width) * 4,
                  pixels.format);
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
    // From the pixels, not the file: reading the file would look through Qt's image plugins.
    return QIcon(QPixmap::fromImage(Wrap(kIconPixels)));
}

}  // namespace resources
