#pragma once

#include <vector>

namespace picturegen {

// Three planes of real-valued colour, for building a picture before it is rounded to bytes.
struct RgbField {
    RgbField(int width, int height)
        : width(width),
          height(height),
          r(static_cast<std::size_t>(width) * height),
          g(r.size()),
          b(r.size()) {}

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }

    int width;
    int height;
    std::vector<double> r, g, b;
};

// Blurs one plane with a Gaussian of standard deviation `sigma` pixels (edges clamped).
void GaussianBlur(std::vector<double>& plane, int width, int height, double sigma);

// Blurs all three planes.
void GaussianBlur(RgbField& field, double sigma);

}  // namespace picturegen
