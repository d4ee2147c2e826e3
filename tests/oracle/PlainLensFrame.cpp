#include "oracle/PlainLensFrame.h"

#include <cmath>
#include <numbers>

namespace oracle {

using optics::Vec2;

namespace {

Vec2 PointMass(Vec2 d, double thetaESquared) {
    const double r2 = d.x * d.x + d.y * d.y;
    return {thetaESquared * d.x / r2, thetaESquared * d.y / r2};
}

}  // namespace

std::optional<Vec2> PlainBeta(const optics::LensModel& m, Vec2 theta) {
    const double degree = std::numbers::pi / 180;
    const Vec2 d = theta - m.lens;
    const double e = m.thetaE;
    Vec2 alpha;
    switch (m.kind) {
        case optics::ModelKind::Point:
            alpha = PointMass(d, e * e);
            break;
        case optics::ModelKind::Sis: {
            const double r = std::sqrt(d.x * d.x + d.y * d.y);
            alpha = {e * d.x / r, e * d.y / r};
            break;
        }
        case optics::ModelKind::Sie: {
            const double c = std::cos(m.angleDeg * degree), s = std::sin(m.angleDeg * degree);
            const double x = c * d.x + s * d.y, y = -s * d.x + c * d.y;
            const double q = m.axisRatio;
            double ax, ay;
            if (q == 1) {
                const double r = std::sqrt(x * x + y * y);
                ax = e * x / r;
                ay = e * y / r;
            } else {
                const double psi = std::sqrt(q * q * x * x + y * y);
                const double f = std::sqrt(1 - q * q);
                ax = e * q / f * std::atan(f * x / psi);
                ay = e * q / f * std::atanh(f * y / psi);
            }
            alpha = {c * ax - s * ay, s * ax + c * ay};
            break;
        }
        case optics::ModelKind::Binary: {
            const double q = m.massRatio;
            const Vec2 unit{std::cos(m.angleDeg * degree), std::sin(m.angleDeg * degree)};
            const Vec2 m1 = m.lens - (m.separation * e * q / (1 + q)) * unit;
            const Vec2 m2 = m.lens + (m.separation * e / (1 + q)) * unit;
            alpha =
                PointMass(theta - m1, e * e / (1 + q)) + PointMass(theta - m2, e * e * q / (1 + q));
            break;
        }
    }
    const double g1 = m.shear * std::cos(2 * m.shearAngleDeg * degree);
    const double g2 = m.shear * std::sin(2 * m.shearAngleDeg * degree);
    alpha = alpha + Vec2{g1 * d.x + g2 * d.y, g2 * d.x - g1 * d.y};
    if (!std::isfinite(alpha.x) || !std::isfinite(alpha.y)) {
        return std::nullopt;
    }
    return theta - alpha;
}

namespace {

optics::Pixel At(const optics::SourcePixels& source, double u, double v) {
    if (u < 0 || u >= source.width || v < 0 || v >= source.height) {
        return optics::kBlack;
    }
    return source.pixels[static_cast<long>(v) * source.stride + static_cast<long>(u)];
}

int Channel(optics::Pixel p, int shift) {
    return static_cast<int>((p >> shift) & 0xff);
}

// Adds weight × the bilinear sample at β to the red, green and blue sums.
void AddBilinear(const optics::SourcePixels& source, const optics::SourcePlacement& place,
                 std::optional<Vec2> beta, double weight, double sum[3]) {
    if (!beta) {
        return;
    }
    const double x = (beta->x - place.offset.x) * place.scale + source.width / 2.0;
    const double y = (beta->y - place.offset.y) * place.scale + source.height / 2.0;
    if (!(x > -2 && x < source.width + 1 && y > -2 && y < source.height + 1)) {
        return;
    }
    const double x0 = std::floor(x), y0 = std::floor(y);
    const double fx = x - x0, fy = y - y0;
    const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const optics::Pixel p[4] = {At(source, x0, y0), At(source, x0 + 1, y0), At(source, x0, y0 + 1),
                                At(source, x0 + 1, y0 + 1)};
    for (int k = 0; k < 4; ++k) {
        sum[0] += weight * w[k] * Channel(p[k], 16);
        sum[1] += weight * w[k] * Channel(p[k], 8);
        sum[2] += weight * w[k] * Channel(p[k], 0);
    }
}

optics::Pixel Compose(const double sum[3]) {
    optics::Pixel p = optics::kBlack;
    for (int c = 0; c < 3; ++c) {
        p |= static_cast<optics::Pixel>(std::lround(sum[c])) << (16 - 8 * c);
    }
    return p;
}

}  // namespace

void PlainRenderFrame(const optics::LensModel& model, const optics::SourcePixels& source,
                      const optics::FramePixels& frame, const optics::FrameSettings& settings) {
    const optics::SourcePlacement& place = settings.placement;
    const double zoom = settings.zoom;
    for (int j = 0; j < frame.height; ++j) {
        for (int i = 0; i < frame.width; ++i) {
            const Vec2 theta{(i - frame.width / 2.0) / zoom, (j - frame.height / 2.0) / zoom};
            optics::Pixel& out = frame.pixels[static_cast<long>(j) * frame.stride + i];
            switch (settings.sampling) {
                case optics::Sampling::Nearest: {
                    const std::optional<Vec2> beta = PlainBeta(model, theta);
                    out = beta ? At(source,
                                    std::nearbyint((beta->x - place.offset.x) * place.scale +
                                                   source.width / 2.0),
                                    std::nearbyint((beta->y - place.offset.y) * place.scale +
                                                   source.height / 2.0))
                               : optics::kBlack;
                    break;
                }
                case optics::Sampling::Bilinear: {
                    double sum[3] = {0, 0, 0};
                    AddBilinear(source, place, PlainBeta(model, theta), 1, sum);
                    out = Compose(sum);
                    break;
                }
                case optics::Sampling::Smooth: {
                    double sum[3] = {0, 0, 0};
                    const int n = settings.smoothGrid;
                    const double middle = (n - 1) / 2.0;
                    for (int b = 0; b < n; ++b) {
                        for (int a = 0; a < n; ++a) {
                            const Vec2 sub{theta.x + (a - middle) / n / zoom,
                                           theta.y + (b - middle) / n / zoom};
                            AddBilinear(source, place, PlainBeta(model, sub), 1.0 / (n * n), sum);
                        }
                    }
                    out = Compose(sum);
                    break;
                }
            }
        }
    }
}

}  // namespace oracle
