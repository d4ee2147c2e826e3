#pragma once

namespace lens {

// The fixed parameters of the point-mass lens, in model length units.
// One view pixel is one model unit at distance 1000 from the observer.
struct ModelConstants {
    double LensMass = 0.0;        // 4GM/c²; a ray at impact parameter b is bent by LensMass / b
    double LensDistance = 0.0;    // observer to lens plane (d1)
    double SourceDistance = 0.0;  // observer to source plane (d1 + d2)
};

// The values every table computation uses.
inline constexpr ModelConstants kModelConstants{9.0, 500.0, 1000.0};

// Radius of the Einstein ring in view pixels: round(2 · sqrt(LensMass · d1 · d2 / (d1 + d2))).
int EinsteinRadiusPixels(const ModelConstants& constants = kModelConstants);

}  // namespace lens
