#include "GalaxyPicture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "DiscOutline.h"
#include "GalaxyFigures.h"
#include "GalaxyLight.h"
#include "Prng.h"
#include "SkyFrame.h"
#include "SkyObjects.h"

namespace picturegen {

namespace {

constexpr int kDiscPixels = 12259;
constexpr int kSkyPixels = 266586;  // pixels of the plain sky colour

// The mask grown by one pixel in all eight directions: what must stay apart from the disc.
SkyMask Dilated(const SkyMask& mask) {
    SkyMask grown(mask.size(), 0);
    for (int y = 0; y < kSkyHeight; ++y) {
        for (int x = 0; x < kSkyWidth; ++x) {
            if (!mask[static_cast<std::size_t>(y) * kSkyWidth + x]) {
                continue;
            }
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, kSkyHeight - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, kSkyWidth - 1); ++nx) {
                    grown[static_cast<std::size_t>(ny) * kSkyWidth + nx] = 1;
                }
            }
        }
    }
    return grown;
}

struct Rgb {
    double r, g, b;
};

// The dark navy that the disc fades into at its rim.
constexpr Rgb kDiscFloor{8.0, 13.0, 40.0};

// The mean colours the galaxy is tuned to: on circles around the core, and over the disc.
struct RingAim {
    double radius;
    Rgb colour;
};
constexpr std::array<RingAim, 5> kRingAims{{{5, {206, 196, 207}},
                                            {10, {141, 121, 161}},
                                            {15, {97, 83, 149}},
                                            {20, {72, 68, 146}},
                                            {30, {33, 40, 120}}}};
constexpr Rgb kDiscAim{31, 36, 96};
constexpr double kOuterRadius = 45.0;  // beyond it one gain serves the rest of the disc

constexpr int kBrightest = 250;  // the most any channel of any pixel but the core may reach

// Pixel values from light: linear up to the knee, then rolling off towards white.
double Tone(double light) {
    constexpr double kKnee = 170.0;
    constexpr double kTop = kBrightest;
    if (light < kKnee) {
        return light;
    }
    return kKnee + (kTop - kKnee) * (1.0 - std::exp(-(light - kKnee) / (kTop - kKnee)));
}

// Rounds to a byte, below the core's white: only the core pixel itself reaches that.
int ToByte(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, kBrightest);
}

double Distance(int x, int y) {
    return std::hypot(x - kCoreX, y - kCoreY);
}

// A gain for each channel that varies smoothly with the distance from the core: it brings the
// galaxy's brightness profile to the mean colours it is tuned to.
class RadialGain {
public:
    RadialGain() { gains_.fill({1.0, 1.0, 1.0}); }

    Rgb At(double radius) const {
        if (radius <= kRingAims.front().radius) {
            return gains_.front();
        }
        for (std::size_t k = 1; k < gains_.size(); ++k) {
            const double r1 = KnotRadius(k);
            if (radius <= r1) {
                const double r0 = KnotRadius(k - 1);
                const double t = (radius - r0) / (r1 - r0);
                const Rgb& a = gains_[k - 1];
                const Rgb& b = gains_[k];
                return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
            }
        }
        return gains_.back();
    }

    Rgb& Knot(std::size_t k) { return gains_[k]; }
    static constexpr std::size_t kOuter = kRingAims.size();

private:
    static double KnotRadius(std::size_t k) {
        return k < kRingAims.size() ? kRingAims[k].radius : kOuterRadius;
    }
    std::array<Rgb, kRingAims.size() + 1> gains_;
};

// How far each disc pixel lies inside the rim: 1 for the outermost ring of pixels, 2 for the
// next, 3 for all others; 0 off the disc.
std::vector<std::uint8_t> RimDepth(const SkyMask& disc) {
    std::vector<std::uint8_t> depth(disc.size(), 0);
    for (std::size_t i = 0; i < disc.size(); ++i) {
        depth[i] = disc[i] ? 3 : 0;
    }
    for (std::uint8_t layer = 1; layer <= 2; ++layer) {
        std::vector<std::uint8_t> next = depth;
        for (int y = 1; y < kSkyHeight - 1; ++y) {
            for (int x = 1; x < kSkyWidth - 1; ++x) {
                if (depth[static_cast<std::size_t>(y) * kSkyWidth + x] != 3) {
                    continue;
                }
                for (int ny = y - 1; ny <= y + 1; ++ny) {
                    for (int nx = x - 1; nx <= x + 1; ++nx) {
                        if (depth[static_cast<std::size_t>(ny) * kSkyWidth + nx] == layer - 1) {
                            next[static_cast<std::size_t>(y) * kSkyWidth + x] = layer;
                        }
                    }
                }
            }
        }
        depth = next;
    }
    return depth;
}

// The galaxy's pixel values before grain: the navy floor plus the gained light, softened
// towards the sky over the outermost two pixels so that the rim is not cut sharp.
class GalaxyValues {
public:
    GalaxyValues(const SkyMask& disc, const RgbField& light)
        : disc_(disc), depth_(RimDepth(disc)), light_(light) {}

    Rgb Value(int x, int y, const RadialGain& gain) const {
        const std::size_t i = light_.Index(x - kGalaxyLeft, y - kGalaxyTop);
        const Rgb g = gain.At(Distance(x, y));
        const Rgb v{Tone(kDiscFloor.r + g.r * light_.r[i]), Tone(kDiscFloor.g + g.g * light_.g[i]),
                    Tone(kDiscFloor.b + g.b * light_.b[i])};
        constexpr double kSoftening[] = {0.0, 0.22, 0.08, 0.0};
        const double t = kSoftening[depth_[static_cast<std::size_t>(y) * kSkyWidth + x]];
        return {v.r + (qRed(kSkyColour) - v.r) * t, v.g + (qGreen(kSkyColour) - v.g) * t,
                v.b + (qBlue(kSkyColour) - v.b) * t};
    }

    // The mean value of the disc pixels whose distance from the core rounds to `radius`, or of
    // all of them for a negative radius.
    Rgb Mean(const RadialGain& gain, int radius) const {
        Rgb sum{0, 0, 0};
        int count = 0;
        for (int y = kGalaxyTop; y < kGalaxyTop + kGalaxyHeight; ++y) {
            for (int x = kGalaxyLeft; x < kGalaxyLeft + kGalaxyWidth; ++x) {
                if (!disc_[static_cast<std::size_t>(y) * kSkyWidth + x] ||
                    (radius >= 0 && std::lround(Distance(x, y)) != radius)) {
                    continue;
                }
                const Rgb v = Value(x, y, gain);
                sum.r += v.r;
                sum.g += v.g;
                sum.b += v.b;
                ++count;
            }
        }
        return {sum.r / count, sum.g / count, sum.b / count};
    }

private:
    const SkyMask& disc_;
    std::vector<std::uint8_t> depth_;
    const RgbField& light_;
};

// Scales a gain by how far the light above the floor falls short of the aim, or overshoots it.
void Rescale(Rgb& gain, const Rgb& mean, const Rgb& aim) {
    auto factor = [](double aimed, double got, double floor) {
        return got > floor + 0.5 ? std::clamp((aimed - floor) / (got - floor), 0.5, 2.0) : 1.0;
    };
    gain.r *= factor(aim.r, mean.r, kDiscFloor.r);
    gain.g *= factor(aim.g, mean.g, kDiscFloor.g);
    gain.b *= factor(aim.b, mean.b, kDiscFloor.b);
}

// Tunes the gains, round by round, until the ring means and the disc mean meet their aims.
RadialGain Calibrate(const GalaxyValues& values) {
    RadialGain gain;
    for (int round = 0; round < 12; ++round) {
        for (std::size_t k = 0; k < kRingAims.size(); ++k) {
            const int radius = static_cast<int>(kRingAims[k].radius);
            Rescale(gain.Knot(k), values.Mean(gain, radius), kRingAims[k].colour);
        }
        Rescale(gain.Knot(RadialGain::kOuter), values.Mean(gain, -1), kDiscAim);
    }
    return gain;
}

}  // namespace

QImage MakeSourcePicture(bool printFigures) {
    QImage sky(kSkyWidth, kSkyHeight, QImage::Format_RGB32);
    sky.fill(kSkyColour);

    const DiscOutline outline;
    SkyMask objects(static_cast<std::size_t>(kSkyWidth) * kSkyHeight, 0);
    PaintObjectsNearGalaxy(sky, objects, outline);
    const SkyMask disc = MakeDiscMask(outline, Dilated(objects), kDiscPixels);
    const RgbField light = MakeGalaxyLight(outline);
    const GalaxyValues values(disc, light);
    const RadialGain gain = Calibrate(values);

    Prng grain(0x6A41);
    for (int y = 0; y < kSkyHeight; ++y) {
        for (int x = 0; x < kSkyWidth; ++x) {
            if (!disc[static_cast<std::size_t>(y) * kSkyWidth + x]) {
                continue;
            }
            Rgb v = values.Value(x, y, gain);
            // Film grain: a shared brightness part and a little colour noise.
            const double luma = grain.Gaussian();
            // Grain is strongest in the mid-tones and fades towards the white of the core.
            const double level = (v.r + v.g + v.b) / 3.0;
            const double sigma = 1.0 + 0.035 * level * (255.0 - level) / 128.0;
            v.r += sigma * (luma + 0.5 * grain.Gaussian());
            v.g += sigma * (luma + 0.5 * grain.Gaussian());
            v.b += sigma * (luma + 0.5 * grain.Gaussian());
            sky.setPixel(x, y, qRgb(ToByte(v.r), ToByte(v.g), ToByte(v.b)));
        }
    }
    sky.setPixel(kCoreX, kCoreY, kCoreColour);
    // The marks far away take up the pixels that are left for objects.
    PaintDistantMarks(sky, objects,
                      kSkyWidth * kSkyHeight - kSkyPixels - Count(disc) - Count(objects));
    if (printFigures) {
        PrintGalaxyFigures(sky, disc);
    }
    return sky;
}

}  // namespace picturegen
