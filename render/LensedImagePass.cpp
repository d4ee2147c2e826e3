#include "LensedImagePass.h"

#include <algorithm>

#include "GatherRow.h"

namespace render {

void InitLensModel(lens::LensModel& model, const PixelSource& source, const PixelSink& ResultBitmap,
                   const lens::TableProgress& progress) {
    CopyPixels(source, ResultBitmap);
    model.deflectionTable.Clear();
    model.constants = lens::kModelConstants;
    model.offsets = {};
    lens::ComputeDeflectionTable(model.constants, model.deflectionTable, progress);
}

const SourceOffsetMap& LensedImagePass::OffsetsFor(const lens::DeflectionTable& table) {
    if (!offsets_ || offsets_->Table() != table) {
        offsets_ = std::make_unique<SourceOffsetMap>(table);
    }
    return *offsets_;
}

void LensedImagePass::RenderLensedImage(const lens::LensModel& model, const PixelSource& source,
                                        const PixelSink& ResultBitmap,
                                        const RowProgress& progress) {
    const SourceOffsetMap& offsets = OffsetsFor(model.deflectionTable);
    const int lensX = kViewCentreX + model.offsets.LensOffsetX;
    const int lensY = kViewCentreY + model.offsets.LensOffsetY;
    // Columns of the window that land inside ResultBitmap; the same for every row.
    const int firstI = std::max(-kPassHalfWidth, -lensX);
    const int lastI = std::min(kPassHalfWidth, ResultBitmap.width - 1 - lensX);

    for (int f = -kPassHalfHeight; f <= kPassHalfHeight; ++f) {
        const int y = lensY + f;
        if (y >= 0 && y < ResultBitmap.height && firstI <= lastI) {
            GatherRow(offsets.Row(firstI, f), lastI - firstI + 1, lensX, lensY, source,
                      ResultBitmap.pixels + y * ResultBitmap.stride + (lensX + firstI));
        }
        if (progress) {
            progress(f + kPassHalfWidth);
        }
    }
}

}  // namespace render
