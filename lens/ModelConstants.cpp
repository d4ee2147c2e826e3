#include "lens/ModelConstants.h"

#include <cmath>

#include "lens/Rounding.h"

namespace lens {

int EinsteinRadiusPixels(const ModelConstants& c) {
    const long double lensPlaneRadius =
        std::sqrt(static_cast<long double>(c.LensMass) * c.LensDistance *
                  (c.SourceDistance - c.LensDistance) / c.SourceDistance);
    return RoundToInt32(lensPlaneRadius * 2.0L);
}

}  // namespace lens
