#include "resources/BuiltInPictures.h"

namespace resources {

namespace {
QImage Load(const char* path) {
    return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}
}  // namespace

QImage SourcePicture() {
    return Load(":/pictures/source.bmp");
}
QImage DisplayPicture() {
    return Load(":/pictures/display.bmp");
}
QImage InfoPicture() {
    return Load(":/pictures/info.bmp");
}

QIcon ApplicationIcon() {
    return QIcon(QString::fromLatin1(kApplicationIconPath));
}

}  // namespace resources
