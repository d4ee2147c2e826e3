#include "ui/ImageLabel.h"

#include <QPixmap>

void ImageLabel::SetPicture(const QImage& picture) {
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
}
