#include "render/PixelViews.h"

#include <algorithm>

namespace render {

void CopyPixels(const PixelSource& from, const PixelSink& to) {
    const int width = std::min(from.width, to.width);
    const int height = std::min(from.height, to.height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(from.pixels + y * from.stride, width, to.pixels + y * to.stride);
    }
}

}  // namespace render
