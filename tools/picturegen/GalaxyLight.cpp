#include "GalaxyLight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Prng.h"
#include "SkyFrame.h"

namespace picturegen {

namespace {

// Spiral arms: two logarithmic spirals, tightly wound.
constexpr int kArms = 2;
const double kWinding = 1.0 / std::tan(10.0 * std::numbers::pi / 180.0);

double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

struct Colour {
    double r, g, b;
};
constexpr Colour kBulgeColour{1.0, 0.84, 0.90};  // pale pink-white
constexpr Colour kBlueArm{0.26, 0.32, 1.0};      // blue
constexpr Colour kVioletArm{0.42, 0.34, 1.0};    // violet-blue
constexpr Colour kKnotColour{0.72, 0.84, 1.0};   // blue-white

Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Add(RgbField& field, std::size_t i, Colour c, double amount) {
    field.r[i] += c.r * amount;
    field.g[i] += c.g * amount;
    field.b[i] += c.b * amount;
}

// The bulge: a compact white core in a pink glow that fades outwards, a little elongated
// along the long axis.
double Bulge(double dx, double dy) {
    const double along = dx * 0.19 - dy * 0.98;
    const double across = dx * 0.98 + dy * 0.19;
    const double radius = std::hypot(across / 0.72, along);
    return 300.0 * std::exp(-radius / 7.5) + 400.0 * std::exp(-radius / 1.6);
}

// The wobble that keeps the arms from being perfect spirals.
double ArmWarp(double x, double y) {
    return 2.4 * FractalNoise(x, y, 30.0, 3, 0xA27);
}

// Phase across the arms: a multiple of 2π on an arm's ridge.
double ArmPhase(double x, double y, DiscPosition at) {
    return kArms * (at.angle + kWinding * std::log(std::max(at.reach, 0.02) / 0.15)) +
           ArmWarp(x, y);
}

// How much of a spiral arm lies at a point: 1 on an arm's ridge, 0 between the arms.
double ArmRidge(double x, double y, DiscPosition at) {
    return std::pow(0.5 + 0.5 * std::cos(ArmPhase(x, y, at)), 4.0);
}

// The disc with its arms, dust and clumps.
void AddDisc(RgbField& field, std::size_t i, double x, double y, DiscPosition at) {
    const double reach = at.reach;
    const double phase = ArmPhase(x, y, at);
    const double wave = 0.5 + 0.5 * std::cos(phase);
    const double broad = wave * wave;
    const double crest = std::pow(wave, 14.0);
    // Fragments and spurs between the main arms.
    const double spur =
        std::pow(0.5 + 0.5 * std::cos(2.0 * phase + 2.5 * ArmWarp(y, x) + 1.1), 6.0) *
        std::max(0.0, 0.4 + 2.0 * FractalNoise(x, y, 12.0, 2, 0x5B0));
    // Dust lanes along the inner (concave) edge of each arm, patchy.
    const double lane = std::pow(0.5 + 0.5 * std::cos(phase - 1.3), 10.0) *
                        (0.6 + 1.6 * FractalNoise(x, y, 9.0, 2, 0xD57));
    // The arms brighten and fade along their length and break into clumps.
    const double along = std::max(0.05, 1.0 + 2.8 * FractalNoise(x, y, 13.0, 3, 0xB1D));
    const double clumps = std::max(0.2, 1.0 + 1.3 * FractalNoise(x, y, 4.5, 3, 0xC1A));

    const double profile =
        SmoothStep(0.0, 0.3, reach) * (1.0 - 0.45 * reach) * (1.0 - SmoothStep(0.5, 1.02, reach));
    const double arms =
        0.12 + 0.9 * broad * along + 1.4 * crest * along * clumps + 0.8 * spur * clumps;
    const double dust = std::clamp(1.0 - 0.8 * lane * SmoothStep(0.05, 0.2, reach), 0.1, 1.0);
    const double hue =
        std::clamp(0.3 + 1.6 * FractalNoise(x, y, 25.0, 2, 0x4E), 0.0, 1.0) * (1.0 - reach);
    Add(field, i, Mix(kBlueArm, kVioletArm, hue), 120.0 * profile * arms * dust);
}

// Dust on the near side of the tilted disc, in front of the bulge: dark arcs that follow the
// inner arms and dim whatever light lies behind them.
double NearSideDust(double x, double y, DiscPosition at) {
    const double across = (x - kCoreX) * 0.98 + (y - kCoreY) * 0.19;  // < 0: near side
    const double side = SmoothStep(1.0, -6.0, across);
    const double lane = std::pow(0.5 + 0.5 * std::cos(ArmPhase(x, y, at) - 1.3), 6.0);
    const double patchy = std::clamp(0.7 + 1.5 * FractalNoise(x, y, 6.0, 2, 0xD0), 0.0, 1.0);
    const double inner = SmoothStep(0.03, 0.1, at.reach) * (1.0 - SmoothStep(0.3, 0.45, at.reach));
    return 1.0 - 0.55 * side * lane * patchy * inner;
}

// Star-forming knots: small bright spots strung along the arms, most of them faint.
void AddKnots(RgbField& field, const DiscOutline& outline) {
    Prng prng(0x5EED0A4D);
    int placed = 0;
    while (placed < 220) {
        const double x = prng.Uniform(kGalaxyLeft, kGalaxyLeft + kGalaxyWidth);
        const double y = prng.Uniform(kGalaxyTop, kGalaxyTop + kGalaxyHeight);
        const DiscPosition at = outline.Locate(x, y);
        if (at.reach < 0.12 || at.reach > 0.88 ||
            prng.Uniform() > std::pow(ArmRidge(x, y, at), 3.0)) {
            continue;
        }
        ++placed;
        const double sigma = prng.Uniform(0.35, 0.8);
        const double u = prng.Uniform();
        const double peak = (25.0 + 260.0 * u * u * u) * (1.2 - 0.7 * at.reach);
        const int radius = 3;
        for (int py = static_cast<int>(y) - radius; py <= static_cast<int>(y) + radius; ++py) {
            for (int px = static_cast<int>(x) - radius; px <= static_cast<int>(x) + radius; ++px) {
                const int fx = px - kGalaxyLeft;
                const int fy = py - kGalaxyTop;
                if (fx < 0 || fy < 0 || fx >= field.width || fy >= field.height) {
                    continue;
                }
                const double d2 = (px - x) * (px - x) + (py - y) * (py - y);
                Add(field, field.Index(fx, fy), kKnotColour,
                    peak * std::exp(-0.5 * d2 / (sigma * sigma)));
            }
        }
    }
}

}  // namespace

RgbField MakeGalaxyLight(const DiscOutline& outline) {
    RgbField light(kGalaxyWidth, kGalaxyHeight);
    std::vector<double> bulge(light.r.size());
    for (int fy = 0; fy < kGalaxyHeight; ++fy) {
        for (int fx = 0; fx < kGalaxyWidth; ++fx) {
            const double x = kGalaxyLeft + fx;
            const double y = kGalaxyTop + fy;
            const DiscPosition at = outline.Locate(x, y);
            const std::size_t i = light.Index(fx, fy);
            bulge[i] = Bulge(x - kCoreX, y - kCoreY);
            if (at.reach < 1.1) {
                AddDisc(light, i, x, y, at);
            }
        }
    }
    GaussianBlur(light, 0.8);  // the telescope's blur
    AddKnots(light, outline);
    // A soft glow around the bright middle, as scattered light in the optics.
    std::vector<double> halo = bulge;
    GaussianBlur(halo, kGalaxyWidth, kGalaxyHeight, 6.0);
    RgbField glow = light;
    GaussianBlur(glow, 2.5);
    for (std::size_t i = 0; i < light.r.size(); ++i) {
        const double x = kGalaxyLeft + static_cast<double>(i % kGalaxyWidth);
        const double y = kGalaxyTop + static_cast<double>(i / kGalaxyWidth);
        const double dust = NearSideDust(x, y, outline.Locate(x, y));
        light.r[i] *= dust;
        light.g[i] *= dust;
        light.b[i] *= dust;
        const double b = (bulge[i] + 0.35 * halo[i]) * dust;
        light.r[i] += 0.15 * glow.r[i] + kBulgeColour.r * b;
        light.g[i] += 0.15 * glow.g[i] + kBulgeColour.g * b;
        light.b[i] += 0.15 * glow.b[i] + kBulgeColour.b * b;
    }
    return light;
}

}  // namespace picturegen
