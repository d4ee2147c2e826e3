#include "lightcurve/StarPicture.h"

#include <algorithm>
#include <cmath>

namespace lightcurve {

namespace {

// Sub-pixel samples per axis on the rim: 32 × 32 puts the covered share within 1/1024.
constexpr int kRimSamples = 32;

double CoveredShare(double dx, double dy, double radius) {
    // The pixel spans [dx − ½, dx + ½] × [dy − ½, dy + ½] relative to the disc's centre.
    const double nearX = std::max(0.0, std::abs(dx) - 0.5);
    const double nearY = std::max(0.0, std::abs(dy) - 0.5);
    const double farX = std::abs(dx) + 0.5;
    const double farY = std::abs(dy) + 0.5;
    const double r2 = radius * radius;
    if (nearX * nearX + nearY * nearY >= r2) {
        return 0.0;
    }
    if (farX * farX + farY * farY <= r2) {
        return 1.0;
    }
    int inside = 0;
    for (int sy = 0; sy < kRimSamples; ++sy) {
        const double y = dy - 0.5 + (sy + 0.5) / kRimSamples;
        for (int sx = 0; sx < kRimSamples; ++sx) {
            const double x = dx - 0.5 + (sx + 0.5) / kRimSamples;
            inside += x * x + y * y <= r2 ? 1 : 0;
        }
    }
    return static_cast<double>(inside) / (kRimSamples * kRimSamples);
}

optics::Pixel Scaled(optics::Pixel colour, double share) {
    optics::Pixel result = optics::kBlack;
    for (int shift : {16, 8, 0}) {
        const double channel = static_cast<double>((colour >> shift) & 0xffu) * share;
        result |= static_cast<optics::Pixel>(std::lround(channel)) << shift;
    }
    return result;
}

}  // namespace

OwnedPicture StarPicture(double radius, int width, int height, optics::Pixel colour) {
    OwnedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                          optics::kBlack);
    const double centreX = 0.5 * width;
    const double centreY = 0.5 * height;
    const int top = std::max(0, static_cast<int>(std::floor(centreY - radius - 1)));
    const int bottom = std::min(height - 1, static_cast<int>(std::ceil(centreY + radius + 1)));
    const int left = std::max(0, static_cast<int>(std::floor(centreX - radius - 1)));
    const int right = std::min(width - 1, static_cast<int>(std::ceil(centreX + radius + 1)));
    for (int v = top; v <= bottom; ++v) {
        for (int u = left; u <= right; ++u) {
            const double share = CoveredShare(u - centreX, v - centreY, radius);
            if (share > 0.0) {
                picture.pixels[static_cast<std::size_t>(v) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(u)] = Scaled(colour, share);
            }
        }
    }
    return picture;
}

}  // namespace lightcurve
