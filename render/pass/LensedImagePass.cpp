#include "render/LensedImagePass.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "GatherBand.h"
#include "GatherPlan.h"

namespace render {

void InitLensModel(lens::LensModel& model, const PixelSource& source, const PixelSink& picture,
                   const lens::TableProgress& progress) {
    CopyPixels(source, picture);
    model.deflectionTable.Clear();
    model.constants = lens::kModelConstants;
    model.offsets = {};
    lens::ComputeDeflectionTable(model.constants, model.deflectionTable, progress);
}

LensedImagePass::LensedImagePass() = default;
LensedImagePass::~LensedImagePass() = default;

void LensedImagePass::InitLensModel(lens::LensModel& model, const PixelSource& source,
                                    const PixelSink& picture, const lens::TableProgress& progress) {
    render::InitLensModel(model, source, picture, progress);
    PlanFor(model.deflectionTable, source.stride);
}

namespace {

// The plan PrepareSourceOffsets works out, until a pass takes it.
struct PreparedPlan {
    std::mutex mutex;
    lens::DeflectionTable table;
    std::ptrdiff_t stride = 0;
    std::future<std::unique_ptr<GatherPlan>> plan;
};

PreparedPlan& Prepared() {
    static PreparedPlan prepared;
    return prepared;
}

std::unique_ptr<GatherPlan> TakePreparedPlan(const lens::DeflectionTable& table,
                                             std::ptrdiff_t stride) {
    PreparedPlan& prepared = Prepared();
    const std::lock_guard lock(prepared.mutex);
    if (!prepared.plan.valid() || prepared.table != table || prepared.stride != stride) {
        return nullptr;
    }
    return prepared.plan.get();
}

}  // namespace

void PrepareSourceOffsets(const lens::DeflectionTable& table, std::ptrdiff_t sourceStride) {
    PreparedPlan& prepared = Prepared();
    const std::lock_guard lock(prepared.mutex);
    prepared.table = table;
    prepared.stride = sourceStride;
    prepared.plan = std::async(std::launch::async, [table, sourceStride] {
        return std::make_unique<GatherPlan>(table, sourceStride);
    });
}

const GatherPlan& LensedImagePass::PlanFor(const lens::DeflectionTable& table,
                                           std::ptrdiff_t sourceStride) {
    if (!plan_ || !plan_->IsFor(table, sourceStride)) {
        plan_ = TakePreparedPlan(table, sourceStride);
        if (!plan_) {
            plan_ = std::make_unique<GatherPlan>(table, sourceStride);
        }
    }
    return *plan_;
}

// One thread: the pass moves about a megabyte and is bound by memory, so a second core gains
// little and costs a hand-over per pass. It goes band by band and, inside a band, tile by tile,
// the order in which the plan keeps its steps.
void LensedImagePass::RenderLensedImage(const lens::LensModel& model, const PixelSource& source,
                                        const PixelSink& picture, const RowProgress& progress) {
    const GatherPlan& plan = PlanFor(model.deflectionTable, source.stride);
    const int lensX = kViewCentreX + model.offsets.LensOffsetX;
    const int lensY = kViewCentreY + model.offsets.LensOffsetY;
    // Window columns and rows, counted from the window's left and top, that land inside
    // `picture`: column c shows picture column lensX - kPassHalfWidth + c.
    const int firstColumn = std::max(0, kPassHalfWidth - lensX);
    const int endColumn = std::min(kPassWidth, picture.width + kPassHalfWidth - lensX);
    const int firstRow = std::max(0, kPassHalfHeight - lensY);
    const int endRow = std::min(kPassHeight, picture.height + kPassHalfHeight - lensY);

    for (int bandTop = 0; bandTop < kPassHeight; bandTop += GatherPlan::kBandHeight) {
        const int bandEnd = std::min(kPassHeight, bandTop + GatherPlan::kBandHeight);
        const BandArea area{std::max(bandTop, firstRow), std::min(bandEnd, endRow), firstColumn,
                            endColumn};
        if (area.firstRow < area.endRow && area.firstColumn < area.endColumn) {
            GatherBand(plan, area, lensX, lensY, source, picture);
        }
        for (int row = bandTop; progress && row < bandEnd; ++row) {
            progress(row - kPassHalfHeight + kPassHalfWidth);
        }
    }
}

}  // namespace render
