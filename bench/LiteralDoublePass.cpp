#include "LiteralDoublePass.h"

#include <cmath>
#include <numbers>

#include "lens/Rounding.h"

namespace bench {

void LiteralRenderLensedImageInDouble(const lens::DeflectionTable& table, int lensOffsetX,
                                      int lensOffsetY, const render::PixelSource& source,
                                      const render::PixelSink& result) {
    const int lensX = render::kViewCentreX + lensOffsetX;
    const int lensY = render::kViewCentreY + lensOffsetY;
    for (int f = -240; f <= 240; ++f) {
        for (int i = -540; i <= 540; ++i) {
            double phi;
            if (i == 0) {
                phi = std::atan(f / 1.0);
            } else if (i > 0) {
                phi = std::atan(static_cast<double>(f) / i);
            } else {
                phi = std::atan(static_cast<double>(f) / i) + std::numbers::pi;
            }
            const int m = lens::RoundToInt32(std::sqrt(static_cast<double>(i * i + f * f)));
            const int t = table.Lookup(m);
            render::Rgb32 colour = render::kBlack;
            if (t != lens::NoValue) {
                const int dx = lens::RoundToInt32(std::cos(phi) * t);
                const int dy = lens::RoundToInt32(std::sin(phi) * t);
                colour = source.Read(lensX + dx, lensY + dy);
            }
            result.Write(lensX + i, lensY + f, colour);
        }
    }
}

}  // namespace bench
