#include <algorithm>
#include <vector>

#include "Deflector.h"
#include "RayRow.h"
#include "SharedCores.h"
#include "optics/Frame.h"

namespace optics {

namespace {

// 4 × 4 sub-rays per pixel at these offsets (in frame pixels) from its centre.
constexpr double kSubOffset[4] = {-0.375, -0.125, 0.125, 0.375};

// One thread's rows of rays and sums.
struct RowBuffers {
    std::vector<double> betaX, betaY, red, green, blue;
    std::vector<std::int32_t> index;
    explicit RowBuffers(int width)
        : betaX(width), betaY(width), red(width), green(width), blue(width), index(width) {}
    void ClearSums() {
        std::fill(red.begin(), red.end(), 0.0);
        std::fill(green.begin(), green.end(), 0.0);
        std::fill(blue.begin(), blue.end(), 0.0);
    }
};

}  // namespace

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
    const Pixel* const pixels = source.pixels;
    const double step = 1 / settings.zoom;
    const int width = frame.width;

    const detail::SharedCores cores;
#pragma omp parallel
    {
        RowBuffers row(width);
#pragma omp for schedule(dynamic, 4)  // a core held up elsewhere slows no one
        for (int j = 0; j < frame.height; ++j) {
            Pixel* out = frame.pixels + j * frame.stride;
            const Vec2 start = geometry.ThetaAt(0, j);
            switch (settings.sampling) {
                case Sampling::Nearest:
                    detail::ShootRow(deflector, start.x, step, start.y, width, row.betaX.data(),
                                     row.betaY.data());
                    detail::NearestIndices(map, row.betaX.data(), row.betaY.data(), width,
                                           row.index.data());
                    // Without a branch: black and picture pixels mix unpredictably near edges.
                    for (int i = 0; i < width; ++i) {
                        const std::int32_t at = row.index[i];
                        const Pixel pixel = pixels[std::max(at, 0)];
                        out[i] = at < 0 ? kBlack : pixel;
                    }
                    break;
                case Sampling::Bilinear:
                    row.ClearSums();
                    detail::ShootRow(deflector, start.x, step, start.y, width, row.betaX.data(),
                                     row.betaY.data());
                    detail::AddBilinear(map, row.betaX.data(), row.betaY.data(), width, 1,
                                        row.red.data(), row.green.data(), row.blue.data());
                    detail::PackPixels(row.red.data(), row.green.data(), row.blue.data(), width,
                                       out);
                    break;
                case Sampling::Smooth:
                    row.ClearSums();
                    for (const double dy : kSubOffset) {
                        for (const double dx : kSubOffset) {
                            detail::ShootRow(deflector, start.x + dx * step, step,
                                             start.y + dy * step, width, row.betaX.data(),
                                             row.betaY.data());
                            detail::AddBilinear(map, row.betaX.data(), row.betaY.data(), width,
                                                1.0 / 16, row.red.data(), row.green.data(),
                                                row.blue.data());
                        }
                    }
                    detail::PackPixels(row.red.data(), row.green.data(), row.blue.data(), width,
                                       out);
                    break;
            }
        }
    }
}

}  // namespace optics
