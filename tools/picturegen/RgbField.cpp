#include "RgbField.h"

#include <algorithm>
#include <cmath>

namespace picturegen {

namespace {

std::vector<double> Kernel(double sigma) {
    const int radius = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<double> kernel(2 * radius + 1);
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        kernel[i + radius] = std::exp(-0.5 * i * i / (sigma * sigma));
        sum += kernel[i + radius];
    }
    for (double& k : kernel) {
        k /= sum;
    }
    return kernel;
}

}  // namespace

void GaussianBlur(std::vector<double>& plane, int width, int height, double sigma) {
    const std::vector<double> kernel = Kernel(sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    std::vector<double> temp(plane.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0.0;
            for (int i = -radius; i <= radius; ++i) {
                const int xs = std::clamp(x + i, 0, width - 1);
                sum += kernel[i + radius] * plane[static_cast<std::size_t>(y) * width + xs];
            }
            temp[static_cast<std::size_t>(y) * width + x] = sum;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sum = 0.0;
            for (int i = -radius; i <= radius; ++i) {
                const int ys = std::clamp(y + i, 0, height - 1);
                sum += kernel[i + radius] * temp[static_cast<std::size_t>(ys) * width + x];
            }
            plane[static_cast<std::size_t>(y) * width + x] = sum;
        }
    }
}

void GaussianBlur(RgbField& field, double sigma) {
    GaussianBlur(field.r, field.width, field.height, sigma);
    GaussianBlur(field.g, field.width, field.height, sigma);
    GaussianBlur(field.b, field.width, field.height, sigma);
}

}  // namespace picturegen
