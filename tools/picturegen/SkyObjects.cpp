#include "SkyObjects.h"

#include <algorithm>
#include <cmath>

#include "Prng.h"
#include "SkyFrame.h"

namespace picturegen {

namespace {

struct Rgb {
    double r, g, b;
};

const Rgb kSky{static_cast<double>(qRed(kSkyColour)), static_cast<double>(qGreen(kSkyColour)),
               static_cast<double>(qBlue(kSkyColour))};

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * kSkyWidth + x;
}

int ToByte(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// Sets a pixel unless it would come out as the sky colour itself, and flags it. No object pixel
// is pure black: one component at least is 11.
void Put(QImage& sky, SkyMask& objects, int x, int y, Rgb c) {
    int r = ToByte(c.r);
    int g = ToByte(c.g);
    int b = ToByte(c.b);
    if (std::max({r, g, b}) < 11) {
        b = 11;
    }
    const QRgb colour = qRgb(r, g, b);
    if (colour == kSkyColour) {
        return;
    }
    sky.setPixel(x, y, colour);
    objects[At(x, y)] = 1;
}

Rgb Blend(Rgb base, Rgb over, double amount) {
    return {base.r + (over.r - base.r) * amount, base.g + (over.g - base.g) * amount,
            base.b + (over.b - base.b) * amount};
}

// A dark globule that hides the sky behind it: nearly black-blue in its ragged middle, with a
// soft, irregular edge.
void PaintBlot(QImage& sky, SkyMask& objects) {
    constexpr double kCx = 416.0;
    constexpr double kCy = 255.0;
    constexpr double kRadius = 15.8;
    constexpr Rgb kDark{3.5, 6.5, 15.5};
    Prng prng(0xB107);
    for (int y = 241; y <= 269; ++y) {
        for (int x = 402; x <= 430; ++x) {
            const double d = std::hypot(x - kCx, (y - kCy) * 1.08) / kRadius +
                             0.32 * FractalNoise(x, y, 9.0, 3, 0xB108);
            const double grain = prng.Gaussian();
            if (d >= 1.0) {
                continue;
            }
            const double mottle = 0.15 * FractalNoise(x, y, 4.0, 2, 0xB109);
            const double cover = std::clamp(1.5 * (1.0 - d * d) - mottle, 0.2, 1.0);
            Rgb c = Blend(kSky, kDark, cover);
            c.r += 0.7 * grain;
            c.g += 0.5 * grain;
            c.b += 0.8 * grain;
            Put(sky, objects, x, y, c);
        }
    }
}

// Faint blue-white stars: a brighter pixel with a dimmer cross of neighbours.
void PaintStars(QImage& sky, SkyMask& objects) {
    struct Star {
        int x, y;
        double brightness;
    };
    constexpr Star kStars[] = {
        {280, 125, 0.55}, {414, 188, 0.7}, {397, 209, 0.5},  {397, 215, 0.45},
        {401, 247, 0.6},  {372, 84, 0.4},  {318, 92, 0.5},   {297, 163, 0.45},
        {289, 207, 0.6},  {300, 240, 0.4}, {411, 133, 0.55}, {432, 214, 0.4},
    };
    constexpr Rgb kStarColour{150, 165, 215};
    for (const Star& s : kStars) {
        Put(sky, objects, s.x, s.y, Blend(kSky, kStarColour, s.brightness));
        const Rgb halo = Blend(kSky, kStarColour, 0.3 * s.brightness);
        Put(sky, objects, s.x - 1, s.y, halo);
        Put(sky, objects, s.x + 1, s.y, halo);
        Put(sky, objects, s.x, s.y - 1, halo);
        Put(sky, objects, s.x, s.y + 1, halo);
    }
}

// A loose trail of dim and dark specks curving below the disc.
void PaintTrail(QImage& sky, SkyMask& objects, const DiscOutline& outline) {
    Prng prng(0x7A11);
    constexpr Rgb kDim{70, 58, 84};
    constexpr Rgb kDark{12, 8, 17};
    int placed = 0;
    while (placed < 44) {
        const int x = 305 + static_cast<int>(prng.Uniform() * 89.0);
        const int y = 247 + static_cast<int>(prng.Uniform() * 58.0);
        const double reach = outline.Locate(x, y).reach;
        if (reach < 1.12 || reach > 1.45) {
            continue;
        }
        ++placed;
        const bool dark = prng.Uniform() < 0.45;
        const double strength = prng.Uniform(0.35, 0.8);
        const Rgb colour = Blend(kSky, dark ? kDark : kDim, strength);
        Put(sky, objects, x, y, colour);
        // Some specks are a few pixels across.
        const int extra = static_cast<int>(prng.Uniform() * 3.0);
        for (int e = 0; e < extra; ++e) {
            const int nx = x + (prng.Uniform() < 0.5 ? -1 : 1);
            const int ny = y + static_cast<int>(prng.Uniform() * 2.0);
            Put(sky, objects, nx, ny, Blend(kSky, colour, 0.6));
        }
    }
}

}  // namespace

void PaintObjectsNearGalaxy(QImage& sky, SkyMask& objects, const DiscOutline& outline) {
    PaintBlot(sky, objects);
    PaintTrail(sky, objects, outline);
    PaintStars(sky, objects);
}

void PaintDistantMarks(QImage& sky, SkyMask& objects, int markPixels) {
    const auto before = std::count(objects.begin(), objects.end(), 1);
    // A reddish smudge near the top edge, longer than high.
    for (int y = 17; y <= 20; ++y) {
        for (int x = 288; x <= 301; ++x) {
            const double dx = (x - 294.5) / 5.0;
            const double dy = (y - 18.5) / 1.6;
            const double cover = std::exp(-(dx * dx + dy * dy));
            Put(sky, objects, x, y, Blend(kSky, Rgb{52, 20, 17}, 0.25 + 0.75 * cover));
        }
    }
    // A single dim pixel at the top edge.
    Put(sky, objects, 658, 0, Rgb{46, 32, 32});
    // A patch one step darker than the sky: the pixels of its box where a noise field is lowest.
    const auto patchPixels = markPixels - (std::count(objects.begin(), objects.end(), 1) - before);
    struct Candidate {
        double value;
        int x, y;
    };
    std::vector<Candidate> candidates;
    for (int y = 29; y <= 39; ++y) {
        for (int x = 217; x <= 243; ++x) {
            const double dx = (x - 230.0) / 13.5;
            const double dy = (y - 34.0) / 5.5;
            candidates.push_back(
                {dx * dx + dy * dy + 0.8 * FractalNoise(x, y, 4.0, 2, 0x9A7), x, y});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.value < b.value; });
    const auto count = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(patchPixels, 0)),
                                candidates.size());
    for (std::size_t i = 0; i < count; ++i) {
        Put(sky, objects, candidates[i].x, candidates[i].y, Rgb{25, 10, 10});
    }
}

}  // namespace picturegen
