#include "lab/LensSystem.h"

#include <cmath>
#include <mutex>

#include "optics/Curves.h"
#include "optics/Frame.h"
#include "optics/Images.h"
#include "optics/LensModel.h"
#include "optics/QImagePixels.h"
#include "optics/RayShooting.h"

namespace lab {

namespace {

QPointF Point(optics::Vec2 v) {
    return {v.x, v.y};
}
optics::Vec2 Vec(QPointF p) {
    return {p.x(), p.y()};
}

// The curves and the image search of a lens do not depend on where it stands: a drag of the
// lens only moves them. They are worked out for the lens at the origin and kept for the last
// shape asked for, so that a drag needs neither anew.
struct Shape {
    optics::LensModel model;  // at the origin
    std::vector<optics::Curve> curves;
    std::unique_ptr<optics::ImageFinder> finder;
};

std::shared_ptr<const Shape> ShapeOf(const optics::LensModel& model) {
    static std::mutex mutex;
    static std::shared_ptr<const Shape> last;
    optics::LensModel atOrigin = model;
    atOrigin.lens = {0, 0};
    const std::lock_guard lock(mutex);
    if (last && last->model == atOrigin)
        return last;
    auto shape = std::make_shared<Shape>();
    shape->model = atOrigin;
    shape->curves = optics::FindCurves(atOrigin);
    // Sources as far out as the frame's corners are prepared for.
    shape->finder = std::make_unique<optics::ImageFinder>(atOrigin);
    last = shape;
    return last;
}

}  // namespace

struct LensSystem::Data {
    optics::LensModel model;
    std::once_flag shapeFound;
    std::shared_ptr<const Shape> shape;
    std::once_flag curvesPlaced;
    LensCurves curves;

    const Shape& shapeNow() {
        std::call_once(shapeFound, [this] { shape = ShapeOf(model); });
        return *shape;
    }
};

LensSystem::LensSystem(const Scene& scene) : data_(std::make_shared<Data>()) {
    data_->model = scene.model;
}
LensSystem::~LensSystem() = default;
LensSystem::LensSystem(const LensSystem&) = default;
LensSystem& LensSystem::operator=(const LensSystem&) = default;

void LensSystem::render(const QImage& source, QPointF sourceOffset, optics::Sampling sampling,
                        double zoom, QImage& frame, std::function<bool()> cancelled,
                        int smoothGrid) const {
    Q_ASSERT(source.format() == QImage::Format_RGB32 && frame.format() == QImage::Format_RGB32);
    const optics::SourcePixels pixels = optics::SourcePixelsOf(source);
    const optics::FramePixels out = optics::FramePixelsOf(frame);
    optics::FrameSettings settings;
    settings.sampling = sampling;
    settings.zoom = zoom;
    settings.smoothGrid = smoothGrid;
    settings.placement.offset = Vec(sourceOffset);
    settings.cancelled = std::move(cancelled);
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
    const optics::Vec2 lens = data_->model.lens;
    const optics::PointImages found = data_->shapeNow().finder->Find(Vec(source) - lens);
    std::vector<PointImage> images;
    images.reserve(found.images.size());
    for (const optics::PointImage& image : found.images)
        images.push_back({Point(image.position + lens), image.magnification});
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
    std::call_once(data_->curvesPlaced, [data = data_.get()] {
        const optics::Vec2 lens = data->model.lens;
        for (const optics::Curve& curve : data->shapeNow().curves) {
            Polyline line;
            line.reserve(curve.points.size());
            for (optics::Vec2 p : curve.points)
                line.push_back(Point(p + lens));
            switch (curve.kind) {
                case optics::CurveKind::Critical:
                    data->curves.critical.push_back(std::move(line));
                    break;
                case optics::CurveKind::Caustic:
                    data->curves.caustics.push_back(std::move(line));
                    break;
                case optics::CurveKind::Cut:
                    data->curves.cut.push_back(std::move(line));
                    break;
            }
        }
    });
    return data_->curves;
}

}  // namespace lab
