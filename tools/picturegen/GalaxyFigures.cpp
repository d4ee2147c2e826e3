#include "GalaxyFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "SkyFrame.h"

namespace picturegen {

MeanColour RingMean(const QImage& sky, int radius) {
    MeanColour mean;
    for (int y = kCoreY - radius - 1; y <= kCoreY + radius + 1; ++y) {
        for (int x = kCoreX - radius - 1; x <= kCoreX + radius + 1; ++x) {
            if (std::lround(std::hypot(x - kCoreX, y - kCoreY)) != radius) {
                continue;
            }
            mean.Add(sky.pixel(x, y));
        }
    }
    return mean.Average();
}

MeanColour MaskMean(const QImage& sky, const std::vector<std::uint8_t>& mask, bool rimOnly) {
    MeanColour mean;
    const int w = sky.width();
    const int h = sky.height();
    auto flagged = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!flagged(x, y)) {
                continue;
            }
            if (rimOnly && flagged(x - 1, y) && flagged(x + 1, y) && flagged(x, y - 1) &&
                flagged(x, y + 1)) {
                continue;
            }
            mean.Add(sky.pixel(x, y));
        }
    }
    return mean.Average();
}

void PrintGalaxyFigures(const QImage& sky, const std::vector<std::uint8_t>& disc) {
    struct Aim {
        int radius;
        int r, g, b;
    };
    constexpr Aim kRings[] = {{5, 206, 196, 207},
                              {10, 141, 121, 161},
                              {15, 97, 83, 149},
                              {20, 72, 68, 146},
                              {30, 33, 40, 120}};
    for (const Aim& aim : kRings) {
        const MeanColour m = RingMean(sky, aim.radius);
        std::printf("ring %2d: (%5.1f, %5.1f, %5.1f)  aim (%d, %d, %d)\n", aim.radius, m.r, m.g,
                    m.b, aim.r, aim.g, aim.b);
    }
    const MeanColour all = MaskMean(sky, disc, false);
    const MeanColour rim = MaskMean(sky, disc, true);
    std::printf("disc: %d pixels (aim 12259), mean (%5.1f, %5.1f, %5.1f)  aim (31, 36, 96)\n",
                all.pixels, all.r, all.g, all.b);
    int left = kSkyWidth, right = -1, top = kSkyHeight, bottom = -1;
    for (int y = 0; y < kSkyHeight; ++y) {
        for (int x = 0; x < kSkyWidth; ++x) {
            if (disc[static_cast<std::size_t>(y) * kSkyWidth + x]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::printf("disc box: x %d-%d, y %d-%d (aim x 302-396, y 86-273)\n", left, right, top, bottom);
    int skyPixels = 0;
    int patchPixels = 0;
    for (int y = 0; y < kSkyHeight; ++y) {
        for (int x = 0; x < kSkyWidth; ++x) {
            skyPixels += sky.pixel(x, y) == kSkyColour ? 1 : 0;
            patchPixels += sky.pixel(x, y) == qRgb(25, 10, 10) ? 1 : 0;
        }
    }
    std::printf("sky: %d pixels (aim 266586); darker patch: %d pixels\n", skyPixels, patchPixels);
    std::printf("rim: %d pixels, mean (%5.1f, %5.1f, %5.1f)  aim (12, 14, 39)\n", rim.pixels, rim.r,
                rim.g, rim.b);
}

}  // namespace picturegen
