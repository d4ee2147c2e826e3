#include "oracle/LiteralLensModel.h"

#include <cmath>

#include "lens/ModelConstants.h"
#include "lens/Rounding.h"

namespace oracle {

namespace {
constexpr long double kPi = 3.141592653589793238462643383279502884L;
}

lens::DeflectionTable LiteralDeflectionTable() {
    const lens::ModelConstants c = lens::kModelConstants;
    lens::DeflectionTable table;
    for (int r = 1; r <= 540; ++r) {
        const double RayAngle = std::atan(static_cast<long double>(r) / 1000.0L);
        const double ImpactParameter =
            std::tan(static_cast<long double>(RayAngle)) * static_cast<long double>(c.LensDistance);
        const double DeflectionAngle =
            static_cast<long double>(c.LensMass) / static_cast<long double>(ImpactParameter);
        const double SourceRadius =
            static_cast<long double>(ImpactParameter) -
            std::tan(static_cast<long double>(DeflectionAngle) -
                     static_cast<long double>(RayAngle)) *
                (static_cast<long double>(c.SourceDistance) - c.LensDistance);
        table.Store(r, lens::RoundToInt32(static_cast<long double>(SourceRadius)));
    }
    return table;
}

void LiteralRenderLensedImage(const lens::DeflectionTable& table, int lensOffsetX, int lensOffsetY,
                              const render::PixelSource& source, const render::PixelSink& result) {
    const int lensX = 350 + lensOffsetX;
    const int lensY = 200 + lensOffsetY;
    for (int f = -240; f <= 240; ++f) {
        for (int i = -540; i <= 540; ++i) {
            double phi;
            if (i == 0) {
                phi = std::atan(static_cast<long double>(f) / 1.0L);
            } else if (i > 0) {
                phi = std::atan(static_cast<long double>(f) / i);
            } else {
                phi = std::atan(static_cast<long double>(f) / i) + kPi;
            }
            const int m = lens::RoundToInt32(std::sqrt(static_cast<long double>(i * i + f * f)));
            const int t = table.Lookup(m);
            render::Rgb32 colour = render::kBlack;
            if (t != lens::NoValue) {
                const int dx = lens::RoundToInt32(std::cos(static_cast<long double>(phi)) * t);
                const int dy = lens::RoundToInt32(std::sin(static_cast<long double>(phi)) * t);
                colour = source.Read(lensX + dx, lensY + dy);
            }
            result.Write(lensX + i, lensY + f, colour);
        }
    }
}

}  // namespace oracle
