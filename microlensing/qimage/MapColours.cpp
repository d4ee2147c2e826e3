#include "microlensing/MapColours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace microlensing {

double ColourScale::FractionOf(double magnification) const {
    if (magnification <= 0) {
        return 0;
    }
    return (std::log10(magnification) - std::log10(low)) / (std::log10(high) - std::log10(low));
}

ColourScale ColourScaleOf(const std::vector<double>& values) {
    std::vector<double> lit;
    for (const double v : values) {
        if (v > 0) {
            lit.push_back(v);
        }
    }
    ColourScale scale;
    if (!lit.empty()) {
        std::sort(lit.begin(), lit.end());
        scale.low = lit[lit.size() / 200];
        scale.high = lit.back();
    }
    if (scale.high <= scale.low * 1.01) {
        scale.low /= 1.5;
        scale.high *= 1.5;
    }
    return scale;
}

// Brightness rises steadily, so the caustics read as ridges even in grey.
QRgb MapColour(double fraction) {
    constexpr std::array<std::array<double, 3>, 6> kStops{
        {{0, 0, 4}, {40, 11, 84}, {120, 28, 109}, {200, 60, 70}, {245, 135, 20}, {252, 255, 164}}};
    const double f = std::clamp(fraction, 0.0, 1.0) * (kStops.size() - 1);
    const std::size_t i = std::min<std::size_t>(std::size_t(f), kStops.size() - 2);
    const double t = f - double(i);
    auto mix = [&](int c) {
        return int(std::lround(kStops[i][c] * (1 - t) + kStops[i + 1][c] * t));
    };
    return qRgb(mix(0), mix(1), mix(2));
}

QImage MapImage(const MapSettings& settings, const std::vector<double>& values,
                const ColourScale& scale) {
    const int n = settings.pixels;
    QImage image(n, n, QImage::Format_RGB32);
    for (int row = 0; row < n; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(n - 1 - row));
        for (int column = 0; column < n; ++column) {
            line[column] =
                MapColour(scale.FractionOf(values[std::size_t(row) * std::size_t(n) + column]));
        }
    }
    return image;
}

}  // namespace microlensing
