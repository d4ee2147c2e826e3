#include "lab/LensSystem.h"

#include <cmath>

#include "lab/SceneModel.h"

// Provisional: straight per-pixel formulas until the optics library is merged.
namespace lab {

struct LensSystem::Data {
    Scene scene;
    mutable std::optional<LensCurves> curves;
};

LensSystem::LensSystem(const Scene& scene) : data_(std::make_shared<Data>()) {
    data_->scene = scene;
}
LensSystem::~LensSystem() = default;
LensSystem::LensSystem(const LensSystem&) = default;
LensSystem& LensSystem::operator=(const LensSystem&) = default;

namespace {

bool Deflect(const Scene& s, double tx, double ty, double& bx, double& by) {
    const double dx = tx - s.lensX, dy = ty - s.lensY;
    const double te = s.parameters.thetaE;
    double ax = 0, ay = 0;
    switch (s.model) {
        case ModelKind::PointMass: {
            const double r2 = dx * dx + dy * dy;
            if (r2 == 0)
                return false;
            ax = te * te * dx / r2;
            ay = te * te * dy / r2;
            break;
        }
        default: {
            const double r = std::hypot(dx, dy);
            if (r == 0)
                return false;
            ax = te * dx / r;
            ay = te * dy / r;
        }
    }
    bx = tx - ax;
    by = ty - ay;
    return true;
}

}  // namespace

void LensSystem::render(const QImage& source, QPointF offset, Sampling, double zoom,
                        QImage& frame) const {
    for (int j = 0; j < frame.height(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(frame.scanLine(j));
        for (int i = 0; i < frame.width(); ++i) {
            const double tx = (i + 0.5) / zoom - 0.5 - kFrameWidth / 2;
            const double ty = (j + 0.5) / zoom - 0.5 - kFrameHeight / 2;
            double bx, by;
            QRgb colour = qRgb(0, 0, 0);
            if (Deflect(data_->scene, tx, ty, bx, by)) {
                const double u = std::nearbyint(bx - offset.x() + kFrameWidth / 2);
                const double v = std::nearbyint(by - offset.y() + kFrameHeight / 2);
                if (u >= 0 && v >= 0 && u < kFrameWidth && v < kFrameHeight)
                    colour = source.pixel(int(u), int(v));
            }
            row[i] = colour;
        }
    }
}

std::optional<Ray> LensSystem::shoot(QPointF angle) const {
    double bx, by;
    if (!Deflect(data_->scene, angle.x(), angle.y(), bx, by))
        return std::nullopt;
    return Ray{{bx, by}, 1.0};
}

std::vector<PointImage> LensSystem::images(QPointF) const {
    return {};
}

const LensCurves& LensSystem::curves() const {
    if (!data_->curves)
        data_->curves.emplace();
    return *data_->curves;
}

}  // namespace lab
