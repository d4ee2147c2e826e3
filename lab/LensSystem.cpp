#include "lab/LensSystem.h"

#include <cmath>
#include <mutex>

#include "optics/Curves.h"
#include "optics/Frame.h"
#include "optics/Images.h"
#include "optics/LensModel.h"
#include "optics/RayShooting.h"

namespace lab {

namespace {

optics::ModelKind OpticsKind(ModelKind kind) {
    switch (kind) {
        case ModelKind::PointMass:
            return optics::ModelKind::Point;
        case ModelKind::IsothermalSphere:
            return optics::ModelKind::Sis;
        case ModelKind::Elliptical:
            return optics::ModelKind::Sie;
        case ModelKind::Binary:
            return optics::ModelKind::Binary;
    }
    return optics::ModelKind::Point;
}

optics::Sampling OpticsSampling(Sampling sampling) {
    switch (sampling) {
        case Sampling::Nearest:
            return optics::Sampling::Nearest;
        case Sampling::Bilinear:
            return optics::Sampling::Bilinear;
        case Sampling::Smooth:
            return optics::Sampling::Smooth;
    }
    return optics::Sampling::Nearest;
}

QPointF Point(optics::Vec2 v) {
    return {v.x, v.y};
}
optics::Vec2 Vec(QPointF p) {
    return {p.x(), p.y()};
}

}  // namespace

optics::LensModel OpticsModel(const Scene& scene) {
    const LensParameters& p = scene.parameters;
    optics::LensModel model;
    model.kind = OpticsKind(scene.model);
    model.thetaE = p.thetaE;
    model.axisRatio = p.axisRatio;
    model.angleDeg = p.angle;
    model.shear = p.shear;
    model.shearAngleDeg = p.shearAngle;
    model.massRatio = p.massRatio;
    model.separation = p.separation;
    model.lens = {scene.lensX, scene.lensY};
    return model;
}

struct LensSystem::Data {
    optics::LensModel model;
    std::once_flag curvesFound;
    LensCurves curves;
};

LensSystem::LensSystem(const Scene& scene) : data_(std::make_shared<Data>()) {
    data_->model = OpticsModel(scene);
}
LensSystem::~LensSystem() = default;
LensSystem::LensSystem(const LensSystem&) = default;
LensSystem& LensSystem::operator=(const LensSystem&) = default;

void LensSystem::render(const QImage& source, QPointF sourceOffset, Sampling sampling, double zoom,
                        QImage& frame) const {
    Q_ASSERT(source.format() == QImage::Format_RGB32 && frame.format() == QImage::Format_RGB32);
    const optics::SourcePixels pixels{reinterpret_cast<const optics::Pixel*>(source.constBits()),
                                      source.width(), source.height(), source.bytesPerLine() / 4};
    const optics::FramePixels out{reinterpret_cast<optics::Pixel*>(frame.bits()), frame.width(),
                                  frame.height(), frame.bytesPerLine() / 4};
    optics::FrameSettings settings;
    settings.sampling = OpticsSampling(sampling);
    settings.zoom = zoom;
    settings.placement.offset = Vec(sourceOffset);
    optics::RenderFrame(data_->model, pixels, out, settings);
}

std::optional<Ray> LensSystem::shoot(QPointF angle) const {
    const std::optional<optics::Vec2> beta = optics::ShootRay(data_->model, Vec(angle));
    const std::optional<optics::Jacobian> jacobian = optics::JacobianAt(data_->model, Vec(angle));
    if (!beta || !jacobian)
        return std::nullopt;
    return Ray{Point(*beta), jacobian->Magnification()};
}

std::vector<PointImage> LensSystem::images(QPointF source) const {
    const optics::PointImages found = optics::FindImages(data_->model, Vec(source));
    std::vector<PointImage> images;
    images.reserve(found.images.size());
    for (const optics::PointImage& image : found.images)
        images.push_back({Point(image.position), image.magnification});
    return images;
}

std::vector<QPointF> LensSystem::pointMasses() const {
    const optics::PointMasses masses = optics::PointMassesOf(data_->model);
    std::vector<QPointF> positions;
    for (int i = 0; i < masses.count; ++i)
        positions.push_back(Point(masses.masses[i].position));
    return positions;
}

const LensCurves& LensSystem::curves() const {
    std::call_once(data_->curvesFound, [this] {
        for (const optics::Curve& curve : optics::FindCurves(data_->model)) {
            Polyline line;
            line.reserve(curve.points.size());
            for (optics::Vec2 p : curve.points)
                line.push_back(Point(p));
            switch (curve.kind) {
                case optics::CurveKind::Critical:
                    data_->curves.critical.push_back(std::move(line));
                    break;
                case optics::CurveKind::Caustic:
                    data_->curves.caustics.push_back(std::move(line));
                    break;
                case optics::CurveKind::Cut:
                    data_->curves.cut.push_back(std::move(line));
                    break;
            }
        }
    });
    return data_->curves;
}

}  // namespace lab
