#include "lab/FrameGeometry.h"

#include <algorithm>
#include <cmath>

#include "lab/SceneModel.h"

namespace lab {

FrameGeometry::FrameGeometry(QSize outerSize, double devicePixelRatio, int margin) {
    const QSize viewSize = (outerSize - QSize(2 * margin, 2 * margin)).expandedTo(QSize(1, 1));
    const double fit =
        std::min(double(viewSize.width()) / kFrameWidth, double(viewSize.height()) / kFrameHeight);
    const int width = std::max(1, int(std::floor(kFrameWidth * fit)));
    const int height = std::max(1, int(std::lround(width * double(kFrameHeight) / kFrameWidth)));
    target_ =
        QRect(margin + (viewSize.width() - width) / 2, margin + (viewSize.height() - height) / 2,
              width, std::min(height, std::max(1, viewSize.height())));
    scale_ = double(width) / kFrameWidth;
    deviceSize_ = QSize(std::max(1, int(std::lround(width * devicePixelRatio))),
                        std::max(1, int(std::lround(target_.height() * devicePixelRatio))));
    zoom_ = double(deviceSize_.width()) / kFrameWidth;
}

QPointF FrameGeometry::angleAt(QPointF p) const {
    const QPointF unzoomed = zoomCentre_ + (p - zoomCentre_) / magnification_;
    return {(unzoomed.x() - target_.x()) / scale_ - kFrameWidth / 2,
            (unzoomed.y() - target_.y()) / scale_ - kFrameHeight / 2};
}

QPointF FrameGeometry::unzoomedPositionOf(QPointF angle) const {
    return {target_.x() + (angle.x() + kFrameWidth / 2 + 0.5) * scale_,
            target_.y() + (angle.y() + kFrameHeight / 2 + 0.5) * scale_};
}

QPointF FrameGeometry::positionOf(QPointF angle) const {
    return zoomCentre_ + (unzoomedPositionOf(angle) - zoomCentre_) * magnification_;
}

void FrameGeometry::zoomAbout(QPointF centre, double magnification) {
    zoomCentre_ = unzoomedPositionOf(centre);
    magnification_ = magnification;
}

QTransform FrameGeometry::zoomTransform() const {
    return QTransform::fromTranslate(-zoomCentre_.x(), -zoomCentre_.y()) *
           QTransform::fromScale(magnification_, magnification_) *
           QTransform::fromTranslate(zoomCentre_.x(), zoomCentre_.y());
}

}  // namespace lab
