/*
 * Prepares a lens model and renders its picture by gathering, for the visible window pixels,
 * source pixels through an offset map. InitLensModel fills the deflection table; RenderLensedImage
 * derives the map from it, keeps the map until the table changes, and splits the visible rows
 * between the calling thread and a worker kept for later passes. The two threads write separate
 * rows, and progress is called on the calling thread alone.
 */
#include "LensedImagePass.h"

#include <algorithm>
#include <system_error>

#include "BackgroundWorker.h"
#include "GatherRow.h"

namespace render {

void InitLensModel(lens::LensModel& model, const PixelSource& source, const PixelSink& ResultBitmap,
                   const lens::TableProgress& progress) {
    CopyPixels(source, ResultBitmap);
    model.deflectionTable.Clear();
    // Set before the table, which is computed from them.
    model.constants = lens::kModelConstants;
    model.offsets = {};
    lens::ComputeDeflectionTable(model.constants, model.deflectionTable, progress);
}

LensedImagePass::LensedImagePass() = default;
LensedImagePass::~LensedImagePass() = default;

const SourceOffsetMap& LensedImagePass::OffsetsFor(const lens::DeflectionTable& table) {
    // The returned reference holds until a call with a different table replaces the map.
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
    // Columns and rows of the window that land inside ResultBitmap.
    const int firstI = std::max(-kPassHalfWidth, -lensX);
    // Window column i lands on bitmap column lensX + i. With lensX = 10 and a width of 20, columns
    // -10 … 9 are visible, if the window reaches that far.
    const int lastI = std::min(kPassHalfWidth, ResultBitmap.width - 1 - lensX);
    const int firstF = std::max(-kPassHalfHeight, -lensY);
    const int lastF = std::min(kPassHalfHeight, ResultBitmap.height - 1 - lensY);

    auto gatherRows = [&](int fromF, int toF) {
        for (int f = std::max(fromF, firstF); f <= std::min(toF, lastF) && firstI <= lastI; ++f) {
            GatherRow(offsets.Row(firstI, f), lastI - firstI + 1, lensX, lensY, source,
                      ResultBitmap.pixels + (lensY + f) * ResultBitmap.stride + (lensX + firstI));
        }
    };
    auto reportRows = [&](int fromF, int toF) {
        for (int f = fromF; progress && f <= toF; ++f) {
            progress(f + kPassHalfWidth);
        }
    };

    // The lower half of the visible rows goes to the second core; progress is still reported
    // for every row, in order, once that row is done.
    if (!worker_) {
        try {
            worker_ = std::make_unique<BackgroundWorker>();
        } catch (const std::system_error&) {
            // No second thread to be had: the pass is the same on one core, only slower.
            for (int f = -kPassHalfHeight; f <= kPassHalfHeight; ++f) {
                gatherRows(f, f);
                reportRows(f, f);
            }
            // worker_ is still null here, so the next pass tries again to start a thread.
            return;
        }
    }
    // Visible rows -10 … 9 split at 0, ten for each thread.
    const int splitF = firstF + (lastF - firstF + 1) / 2;
    worker_->Start([&] { gatherRows(splitF, kPassHalfHeight); });
    // The task refers to locals of this function, so it must end before they do, even when
    // progress throws.
    struct WaitForWorker {
        BackgroundWorker& worker;
        ~WaitForWorker() { worker.Wait(); }
    } waitForWorker{*worker_};
    for (int f = -kPassHalfHeight; f < splitF; ++f) {
        gatherRows(f, f);
        reportRows(f, f);
    }
    worker_->Wait();
    // Held back until after Wait, since the worker's rows may be unfinished before it.
    reportRows(splitF, kPassHalfHeight);
}

}  // namespace render
