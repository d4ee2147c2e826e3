#pragma once

#include <cmath>
#include <cstdint>

namespace picturegen {

// SplitMix64: a small generator whose sequence is fixed by its seed alone, so the pictures come
// out the same with every compiler and standard library (std:: distributions do not promise
// that).
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), from the top 53 bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }

    // Standard normal, by the Box–Muller transform.
    double Gaussian() {
        const double u1 = 1.0 - Uniform();  // in (0, 1], so the logarithm stays finite
        const double u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t state_;
};

// A hash of a lattice point, uniform in [0, 1): the base of the value noise.
inline double LatticeValue(std::int64_t x, std::int64_t y, std::uint64_t seed) {
    Prng prng(seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B185EBCA87ull) ^
              (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full));
    return prng.Uniform();
}

// Smooth value noise in [0, 1) with features about `scale` pixels across.
inline double ValueNoise(double x, double y, double scale, std::uint64_t seed) {
    const double fx = x / scale;
    const double fy = y / scale;
    const double x0 = std::floor(fx);
    const double y0 = std::floor(fy);
    const auto ix = static_cast<std::int64_t>(x0);
    const auto iy = static_cast<std::int64_t>(y0);
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(fx - x0);
    const double ty = smooth(fy - y0);
    const double a = LatticeValue(ix, iy, seed);
    const double b = LatticeValue(ix + 1, iy, seed);
    const double c = LatticeValue(ix, iy + 1, seed);
    const double d = LatticeValue(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Fractal noise: octaves of value noise, each half the size and weight of the one before,
// centred on 0 (roughly −0.5 to 0.5).
inline double FractalNoise(double x, double y, double scale, int octaves, std::uint64_t seed) {
    double sum = 0.0;
    double weight = 0.5;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * (ValueNoise(x, y, scale, seed + 1000003ull * i) - 0.5);
        total += weight;
        scale *= 0.5;
        weight *= 0.5;
    }
    return sum / total;
}

}  // namespace picturegen
