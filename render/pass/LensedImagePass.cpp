#include "render/LensedImagePass.h"

#include <algorithm>
#include <future>
#include <mutex>

#include "GatherRow.h"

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
    OffsetsFor(model.deflectionTable);
}

namespace {

// The offsets PrepareSourceOffsets works out, until a pass takes them.
struct PreparedOffsets {
    std::mutex mutex;
    lens::DeflectionTable table;
    std::future<std::unique_ptr<SourceOffsetMap>> offsets;
};

PreparedOffsets& Prepared() {
    static PreparedOffsets prepared;
    return prepared;
}

std::unique_ptr<SourceOffsetMap> TakePreparedOffsets(const lens::DeflectionTable& table) {
    PreparedOffsets& prepared = Prepared();
    const std::lock_guard lock(prepared.mutex);
    if (!prepared.offsets.valid() || prepared.table != table) {
        return nullptr;
    }
    return prepared.offsets.get();
}

}  // namespace

void PrepareSourceOffsets(const lens::DeflectionTable& table) {
    PreparedOffsets& prepared = Prepared();
    const std::lock_guard lock(prepared.mutex);
    prepared.table = table;
    prepared.offsets = std::async(std::launch::async,
                                  [table] { return std::make_unique<SourceOffsetMap>(table); });
}

const SourceOffsetMap& LensedImagePass::OffsetsFor(const lens::DeflectionTable& table) {
    if (!offsets_ || offsets_->Table() != table) {
        offsets_ = TakePreparedOffsets(table);
        if (!offsets_) {
            offsets_ = std::make_unique<SourceOffsetMap>(table);
        }
    }
    return *offsets_;
}

// One thread: the pass moves about a megabyte and is bound by memory, so a second core gains
// little and costs a hand-over per pass.
void LensedImagePass::RenderLensedImage(const lens::LensModel& model, const PixelSource& source,
                                        const PixelSink& picture, const RowProgress& progress) {
    const SourceOffsetMap& offsets = OffsetsFor(model.deflectionTable);
    const int lensX = kViewCentreX + model.offsets.LensOffsetX;
    const int lensY = kViewCentreY + model.offsets.LensOffsetY;
    // Columns and rows of the window that land inside `picture`.
    const int firstI = std::max(-kPassHalfWidth, -lensX);
    const int lastI = std::min(kPassHalfWidth, picture.width - 1 - lensX);
    const int firstF = std::max(-kPassHalfHeight, -lensY);
    const int lastF = std::min(kPassHalfHeight, picture.height - 1 - lensY);

    for (int f = -kPassHalfHeight; f <= kPassHalfHeight; ++f) {
        if (f >= firstF && f <= lastF && firstI <= lastI) {
            GatherRow(offsets.Row(firstI, f), lastI - firstI + 1, lensX, lensY, source,
                      picture.pixels + (lensY + f) * picture.stride + (lensX + firstI));
        }
        if (progress) {
            progress(f + kPassHalfWidth);
        }
    }
}

}  // namespace render
