#include "ui/ImageLabel.h"

#include <QPainter>
#include <QPixmap>

#include "PictureScaling.h"

void ImageLabel::SetPicture(const QImage& picture) {
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
}

void ImageLabel::paintEvent(QPaintEvent* event) {
    if (!DrawPictureSmoothly(devicePixelRatioF())) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(contentsRect().topLeft(), picture_);
}
