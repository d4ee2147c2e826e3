#include "DiscOutline.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "Prng.h"
#include "SkyFrame.h"
#include "SkyObjects.h"

namespace picturegen {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTilt = 11.0 * kPi / 180.0;  // the long axis leans right at the top
constexpr double kAxisRatio = 0.5;            // short over long axis of the tilted disc

// Unit vectors of the long axis (upwards) and the short axis (to the right).
const double kUx = std::sin(kTilt);
const double kUy = -std::cos(kTilt);
const double kVx = std::cos(kTilt);
const double kVy = std::sin(kTilt);

// Points of the outline relative to the core, clockwise from the top tip.
struct OutlinePoint {
    double dx, dy;
};
constexpr OutlinePoint kOutline[] = {
    {30, -117}, {38, -105}, {45, -84},  {48.6, -55}, {47.5, -22}, {41, 12},
    {29, 42},   {11, 64},   {-10, 74},  {-32, 59},   {-47, 30},   {-51, 2},
    {-46, -32}, {-35, -64}, {-19, -89}, {-1, -104},  {20, -113},
};

constexpr int kBoxLeft = 302;
constexpr int kBoxRight = 396;
constexpr int kBoxTop = 86;
constexpr int kBoxBottom = 273;
constexpr int kTopX = 380;
constexpr int kBottomX = 340;

}  // namespace

DiscOutline::DiscOutline() {
    for (const OutlinePoint& p : kOutline) {
        knots_.push_back({std::atan2(p.dy, p.dx), std::hypot(p.dx, p.dy), 0.0});
    }
    std::sort(knots_.begin(), knots_.end(),
              [](const Knot& a, const Knot& b) { return a.psi < b.psi; });
    const std::size_t n = knots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Knot& prev = knots_[(i + n - 1) % n];
        const Knot& next = knots_[(i + 1) % n];
        double span = next.psi - prev.psi;
        if (span <= 0.0) {
            span += 2.0 * kPi;
        }
        knots_[i].slope = (next.radius - prev.radius) / span;
    }
}

double DiscOutline::EdgeRadius(double psi) const {
    // Cubic Hermite interpolation between the knots, around the full turn.
    const std::size_t n = knots_.size();
    std::size_t i = 0;
    while (i < n && knots_[i].psi <= psi) {
        ++i;
    }
    const Knot& a = knots_[(i + n - 1) % n];
    const Knot& b = knots_[i % n];
    double span = b.psi - a.psi;
    double offset = psi - a.psi;
    if (span <= 0.0) {
        span += 2.0 * kPi;
    }
    if (offset < 0.0) {
        offset += 2.0 * kPi;
    }
    const double t = offset / span;
    const double t2 = t * t;
    const double t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.radius + (t3 - 2 * t2 + t) * span * a.slope +
           (-2 * t3 + 3 * t2) * b.radius + (t3 - t2) * span * b.slope;
}

DiscPosition DiscOutline::Locate(double x, double y) const {
    const double dx = x - kCoreX;
    const double dy = y - kCoreY;
    const double r = std::hypot(dx, dy);
    const double s = dx * kUx + dy * kUy;
    const double w = dx * kVx + dy * kVy;
    if (r == 0.0) {
        return {0.0, 0.0};
    }
    return {r / EdgeRadius(std::atan2(dy, dx)), std::atan2(w / kAxisRatio, s)};
}

void DiscOutline::PointAt(double reach, double angle, double& x, double& y) const {
    const double s = std::cos(angle);
    const double w = std::sin(angle) * kAxisRatio;
    const double dx = s * kUx + w * kVx;
    const double dy = s * kUy + w * kVy;
    const double length = std::hypot(dx, dy);
    const double r = reach * EdgeRadius(std::atan2(dy, dx));
    x = kCoreX + r * dx / length;
    y = kCoreY + r * dy / length;
}

namespace {

std::size_t At(int x, int y) {
    return static_cast<std::size_t>(y) * kSkyWidth + x;
}

// The pixels reached from the core through `candidate`, eight-connected.
std::vector<std::uint8_t> ConnectedToCore(const std::vector<std::uint8_t>& candidate) {
    std::vector<std::uint8_t> reached(candidate.size(), 0);
    std::deque<std::pair<int, int>> queue{{kCoreX, kCoreY}};
    reached[At(kCoreX, kCoreY)] = 1;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (int ny = y - 1; ny <= y + 1; ++ny) {
            for (int nx = x - 1; nx <= x + 1; ++nx) {
                if (nx < 0 || ny < 0 || nx >= kSkyWidth || ny >= kSkyHeight) {
                    continue;
                }
                if (candidate[At(nx, ny)] && !reached[At(nx, ny)]) {
                    reached[At(nx, ny)] = 1;
                    queue.emplace_back(nx, ny);
                }
            }
        }
    }
    return reached;
}

// The mask for one scale of the outline.
std::vector<std::uint8_t> MaskAt(const DiscOutline& outline,
                                 const std::vector<std::uint8_t>& keepOut, double scale) {
    std::vector<std::uint8_t> candidate(static_cast<std::size_t>(kSkyWidth) * kSkyHeight, 0);
    for (int y = kBoxTop; y <= kBoxBottom; ++y) {
        for (int x = kBoxLeft; x <= kBoxRight; ++x) {
            const double reach = outline.Locate(x, y).reach;
            // A ragged rim, as where the faint outer disc fades into the sky.
            const double ragged = 0.07 * FractalNoise(x, y, 4.0, 3, 0x0D15C0);
            candidate[At(x, y)] = reach + ragged < scale ? 1 : 0;
        }
    }
    // The tips: a single pixel each, widening into the disc like the end of an arm.
    for (int x = kBoxLeft; x <= kBoxRight; ++x) {
        candidate[At(x, kBoxTop)] = 0;
        candidate[At(x, kBoxBottom)] = 0;
    }
    for (int step = 0; step <= 8; ++step) {
        const int half = (step * 2) / 3;
        for (int dx = -half; dx <= half; ++dx) {
            candidate[At(kTopX + dx, kBoxTop + step)] = 1;
            candidate[At(kBottomX + dx, kBoxBottom - step)] = 1;
        }
    }
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        if (keepOut[i]) {
            candidate[i] = 0;
        }
    }
    candidate[At(kCoreX, kCoreY)] = 1;
    return ConnectedToCore(candidate);
}

}  // namespace

std::vector<std::uint8_t> MakeDiscMask(const DiscOutline& outline,
                                       const std::vector<std::uint8_t>& keepOut, int pixelCount) {
    // Bisect the scale: the pixel count grows with it.
    double low = 0.8;
    double high = 1.3;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (low + high);
        if (Count(MaskAt(outline, keepOut, mid)) < pixelCount) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return MaskAt(outline, keepOut, high);
}

}  // namespace picturegen
