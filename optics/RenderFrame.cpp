#include <cmath>
#include <vector>

#include "Deflector.h"
#include "RayRow.h"
#include "optics/Frame.h"

namespace optics {

namespace {

// Where a ray lands in the source picture, as a fractional pixel position.
struct SourceMap {
    const SourcePixels& source;
    double scale, originX, originY;  // sx = βx·scale + originX

    SourceMap(const SourcePixels& s, const SourcePlacement& p)
        : source(s),
          scale(p.scale),
          originX(0.5 * s.width - p.offset.x * p.scale),
          originY(0.5 * s.height - p.offset.y * p.scale) {}

    Pixel Nearest(double betaX, double betaY) const {
        const double u = std::nearbyint(betaX * scale + originX);
        const double v = std::nearbyint(betaY * scale + originY);
        if (u >= 0 && u < source.width && v >= 0 && v < source.height) {  // false for NaN
            return source.pixels[static_cast<std::ptrdiff_t>(v) * source.stride +
                                 static_cast<std::ptrdiff_t>(u)];
        }
        return kBlack;
    }

    Pixel At(std::ptrdiff_t u, std::ptrdiff_t v) const {
        if (u >= 0 && u < source.width && v >= 0 && v < source.height) {
            return source.pixels[v * source.stride + u];
        }
        return kBlack;
    }

    // Adds the bilinear sample at β, times `weight`, to the channel sums.
    void AddBilinear(double betaX, double betaY, double weight, double sum[3]) const {
        const double sx = betaX * scale + originX;
        const double sy = betaY * scale + originY;
        if (!(sx > -1 && sx < source.width && sy > -1 && sy < source.height)) {
            return;  // black, also for NaN
        }
        const double fx0 = std::floor(sx), fy0 = std::floor(sy);
        const double fx = sx - fx0, fy = sy - fy0;
        const auto u = static_cast<std::ptrdiff_t>(fx0);
        const auto v = static_cast<std::ptrdiff_t>(fy0);
        const Pixel p[4] = {At(u, v), At(u + 1, v), At(u, v + 1), At(u + 1, v + 1)};
        const double w[4] = {(1 - fx) * (1 - fy) * weight, fx * (1 - fy) * weight,
                             (1 - fx) * fy * weight, fx * fy * weight};
        for (int k = 0; k < 4; ++k) {
            sum[0] += w[k] * ((p[k] >> 16) & 0xff);
            sum[1] += w[k] * ((p[k] >> 8) & 0xff);
            sum[2] += w[k] * (p[k] & 0xff);
        }
    }
};

Pixel PixelOf(const double sum[3]) {
    const auto channel = [](double c) {
        return static_cast<Pixel>(std::lround(std::min(255.0, std::max(0.0, c))));
    };
    return kBlack | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
}

// 4 × 4 sub-rays per pixel at these offsets (in frame pixels) from its centre.
constexpr int kSmoothRays = 4;
constexpr double kSubOffset[kSmoothRays] = {-0.375, -0.125, 0.125, 0.375};

}  // namespace

void RenderFrame(const LensModel& model, const SourcePixels& source, const FramePixels& frame,
                 const FrameSettings& settings) {
    const detail::Deflector deflector(model);
    const FrameGeometry geometry{frame.width, frame.height, settings.zoom};
    const SourceMap map(source, settings.placement);
    const double step = 1 / settings.zoom;
    const int width = frame.width;

#pragma omp parallel
    {
        const int rays = settings.sampling == Sampling::Smooth ? width * kSmoothRays : width;
        std::vector<double> betaX(rays), betaY(rays);
#pragma omp for schedule(static)
        for (int j = 0; j < frame.height; ++j) {
            Pixel* out = frame.pixels + j * frame.stride;
            const Vec2 rowStart = geometry.ThetaAt(0, j);
            switch (settings.sampling) {
                case Sampling::Nearest:
                    detail::ShootRow(deflector, rowStart.x, step, rowStart.y, width, betaX.data(),
                                     betaY.data());
                    for (int i = 0; i < width; ++i) {
                        out[i] = map.Nearest(betaX[i], betaY[i]);
                    }
                    break;
                case Sampling::Bilinear:
                    detail::ShootRow(deflector, rowStart.x, step, rowStart.y, width, betaX.data(),
                                     betaY.data());
                    for (int i = 0; i < width; ++i) {
                        double sum[3] = {0, 0, 0};
                        map.AddBilinear(betaX[i], betaY[i], 1, sum);
                        out[i] = PixelOf(sum);
                    }
                    break;
                case Sampling::Smooth: {
                    std::vector<double> sums(3 * static_cast<std::size_t>(width), 0.0);
                    const double weight = 1.0 / (kSmoothRays * kSmoothRays);
                    for (const double sy : kSubOffset) {
                        detail::ShootRow(deflector, rowStart.x + kSubOffset[0] * step,
                                         step / kSmoothRays, rowStart.y + sy * step, rays,
                                         betaX.data(), betaY.data());
                        for (int k = 0; k < rays; ++k) {
                            map.AddBilinear(betaX[k], betaY[k], weight,
                                            &sums[3 * static_cast<std::size_t>(k / kSmoothRays)]);
                        }
                    }
                    for (int i = 0; i < width; ++i) {
                        out[i] = PixelOf(&sums[3 * static_cast<std::size_t>(i)]);
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace optics
