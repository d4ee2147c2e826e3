#include "SourcePictures.h"

#include <QPainter>

#include "lab/SceneModel.h"
#include "resources/BuiltInPictures.h"

namespace lab {

namespace {
constexpr QRgb kStarColour = qRgb(255, 240, 205);
}

QImage GalaxyPicture() {
    static const QImage galaxy = resources::SourcePicture();
    return galaxy;
}

QImage StarPicture(double radius) {
    QImage picture(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const double centreX = kFrameWidth / 2, centreY = kFrameHeight / 2;
    const double r2 = radius * radius;
    for (int v = 0; v < kFrameHeight; ++v) {
        const double dy = v - centreY;
        if (dy * dy > r2)
            continue;
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(v));
        for (int u = 0; u < kFrameWidth; ++u) {
            const double dx = u - centreX;
            if (dx * dx + dy * dy <= r2)
                row[u] = kStarColour;
        }
    }
    return picture;
}

QImage FittedPicture(const QImage& picture) {
    if (picture.size() == QSize(kFrameWidth, kFrameHeight))
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage fitted(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
    fitted.fill(Qt::black);
    const QImage scaled =
        picture.scaled(kFrameWidth, kFrameHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&fitted);
    painter.drawImage((kFrameWidth - scaled.width()) / 2, (kFrameHeight - scaled.height()) / 2,
                      scaled);
    return fitted;
}

}  // namespace lab
