#include <omp.h>

#include <algorithm>

#include "Deflector.h"
#include "FrameRow.h"
#include "optics/Frame.h"

namespace optics {

void RenderFrame(const LensModel& model, const SourcePixels& source, const FramePixels& frame,
                 const FrameSettings& settings) {
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    if (source.pixels == nullptr || source.width <= 0 || source.height <= 0) {
        for (int j = 0; j < frame.height; ++j) {
            std::fill_n(frame.pixels + j * frame.stride, frame.width, kBlack);
        }
        return;
    }
    const detail::Deflector deflector(model);
    const FrameGeometry geometry{frame.width, frame.height, settings.zoom};
    const SourcePlacement& place = settings.placement;
    const detail::SourceMapping map{source.pixels,
                                    source.width,
                                    source.height,
                                    source.stride,
                                    place.scale,
                                    0.5 * source.width - place.offset.x * place.scale,
                                    0.5 * source.height - place.offset.y * place.scale};
    const double step = 1 / settings.zoom;

    // A nearest frame takes a fraction of a millisecond on one core: waiting for a second core
    // that is busy elsewhere would cost more than it saves.
    if (settings.sampling == Sampling::Nearest) {
        const Vec2 start = geometry.ThetaAt(0, 0);
        detail::NearestRows(deflector, map, {start.x, start.y, step, frame.width, frame.height},
                            frame.pixels, frame.stride);
        return;
    }
    // Blended frames take many times longer and share their rows; in small chunks, so that a
    // core held up elsewhere slows no one.
    const int grid = settings.sampling == Sampling::Smooth ? std::max(1, settings.smoothGrid) : 1;
    const int threads = settings.threads > 0 ? settings.threads : omp_get_max_threads();
#pragma omp parallel for schedule(dynamic, 4) num_threads(threads)
    for (int j = 0; j < frame.height; ++j) {
        if (settings.cancelled && settings.cancelled()) {
            continue;
        }
        const Vec2 start = geometry.ThetaAt(0, j);
        detail::BlendedRow(deflector, map, start.x, step, start.y, frame.width, grid,
                           frame.pixels + j * frame.stride);
    }
}

}  // namespace optics
