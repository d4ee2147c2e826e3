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
// lens only moves them. Each is worked out for the lens at the origin and kept for the last
// shape asked for, so that a drag needs neither anew; the search alone when only it is asked for.
template <class Kept>
class KeptLast {
public:
    static std::shared_ptr<const Kept> For(const optics::LensModel& atOrigin) {
        if (std::shared_ptr<const Kept> kept = Last(); kept && kept->model == atOrigin)
            return kept;
        // Worked out outside the lock: a thread asking meanwhile is not held up by it.
        auto kept = std::make_shared<const Kept>(atOrigin);
        const std::lock_guard lock(mutex_);
        last_ = kept;
        return kept;
    }
    // The last one worked out, whatever its lens.
    static std::shared_ptr<const Kept> Last() {
        const std::lock_guard lock(mutex_);
        return last_;
    }

private:
    static inline std::mutex mutex_;
    static inline std::shared_ptr<const Kept> last_;
};

struct TracedCurves {
    explicit TracedCurves(const optics::LensModel& atOrigin)
        : model(atOrigin), curves(optics::FindCurves(atOrigin)) {}
    optics::LensModel model;
    std::vector<optics::Curve> curves;
};

struct PreparedSearch {
    // Sources as far out as the frame's corners are prepared for.
    explicit PreparedSearch(const optics::LensModel& atOrigin)
        : model(atOrigin), finder(atOrigin) {}
    optics::LensModel model;
    optics::ImageFinder finder;
};

optics::LensModel AtOrigin(optics::LensModel model) {
    model.lens = {0, 0};
    return model;
}

// Scaled traced curves keep their shape but stretch the steps between their points; up to this
// factor the stretched steps stay far below what a moving picture shows.
constexpr double kLargestScaling = 4;

LensCurves Placed(const std::vector<optics::Curve>& curves, optics::Vec2 lens, double scale) {
    LensCurves placed;
    for (const optics::Curve& curve : curves) {
        Polyline line;
        line.reserve(curve.points.size());
        for (optics::Vec2 p : curve.points)
            line.push_back(Point(scale * p + lens));
        switch (curve.kind) {
            case optics::CurveKind::Critical:
                placed.critical.push_back(std::move(line));
                break;
            case optics::CurveKind::Caustic:
                placed.caustics.push_back(std::move(line));
                break;
            case optics::CurveKind::Cut:
                placed.cut.push_back(std::move(line));
                break;
        }
    }
    return placed;
}

}  // namespace

struct LensSystem::Data {
    optics::LensModel model;
    std::once_flag searchFound;
    std::shared_ptr<const PreparedSearch> search;
    std::once_flag curvesPlaced;
    LensCurves curves;
    std::once_flag quickCurvesFound;
    const LensCurves* quickCurves = nullptr;
    LensCurves scaledCurves;

    const optics::ImageFinder& finder() {
        std::call_once(searchFound,
                       [this] { search = KeptLast<PreparedSearch>::For(AtOrigin(model)); });
        return search->finder;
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
    const optics::PointImages found = data_->finder().Find(Vec(source) - lens);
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
        const std::shared_ptr<const TracedCurves> traced =
            KeptLast<TracedCurves>::For(AtOrigin(data->model));
        data->curves = Placed(traced->curves, data->model.lens, 1);
    });
    return data_->curves;
}

const LensCurves& LensSystem::quickCurves() const {
    std::call_once(data_->quickCurvesFound, [this, data = data_.get()] {
        const std::shared_ptr<const TracedCurves> last = KeptLast<TracedCurves>::Last();
        const double scale = last ? data->model.thetaE / last->model.thetaE : 0;
        if (last && !(last->model == AtOrigin(data->model)) &&
            optics::ScaledByThetaE(last->model, data->model) && scale <= kLargestScaling &&
            scale >= 1 / kLargestScaling) {
            data->scaledCurves = Placed(last->curves, data->model.lens, scale);
            data->quickCurves = &data->scaledCurves;
        } else {
            data->quickCurves = &curves();
        }
    });
    return *data_->quickCurves;
}

}  // namespace lab
