#include "lens/DeflectionTable.h"

#include <cmath>

#include "lens/Rounding.h"

namespace lens {

// Double precision gives the same 540 entries as extended precision (no source radius lies
// within 0.00088 of a half-integer), and is several times faster.
void ComputeDeflectionTable(const ModelConstants& constants, DeflectionTable& table,
                            const TableProgress& progress) {
    const double lensToSource = constants.SourceDistance - constants.LensDistance;
    for (int r = 1; r <= DeflectionTable::kComputedRadius; ++r) {
        const double RayAngle = std::atan(r / 1000.0);
        const double ImpactParameter = std::tan(RayAngle) * constants.LensDistance;
        const double DeflectionAngle = constants.LensMass / ImpactParameter;
        const double SourceRadius =
            ImpactParameter - std::tan(DeflectionAngle - RayAngle) * lensToSource;
        table.Store(r, RoundToInt32(SourceRadius));
        if (progress) {
            progress(r);
        }
    }
}

}  // namespace lens
