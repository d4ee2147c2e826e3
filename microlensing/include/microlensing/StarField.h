#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "optics/Vec2.h"

// Quasar microlensing: the stars of a lens galaxy in front of one image of a quasar. Lengths
// are in Einstein radii of the field's mean stellar mass, in the lens plane (image positions)
// and in the source plane scaled to it (source positions); x and y are right-handed.
namespace microlensing {

using optics::Vec2;

// The stars' masses. A single mass, or a power law dN/dm ∝ m^−slope between two limits (solar
// masses). The field's masses are stored in units of the sample's mean, so that the mean mass
// is exactly 1 and κ* is exactly what was asked for; MeanMass gives the population's mean in
// solar masses, the scale of the Einstein radius on the sky.
struct MassFunction {
    enum class Kind { Single, PowerLaw };
    Kind kind = Kind::Single;
    double mass = 1;  // single mass, solar masses
    double minimum = 0.1;
    double maximum = 1;
    double slope = 2.35;
    bool operator==(const MassFunction&) const = default;
};
double MeanMass(const MassFunction& masses);

// The macro model at the quasar's image: total convergence κ, its smooth part κ_s (the rest,
// κ* = κ − κ_s, in stars) and the external shear γ along x. The shear deflects by (γx, −γy).
struct FieldSettings {
    double kappa = 0.45;
    double kappaSmooth = 0;
    double gamma = 0;
    MassFunction masses;
    std::optional<std::int64_t> stars;  // none: as many as the map needs
    std::uint64_t seed = 1;
    bool operator==(const FieldSettings&) const = default;
};

// The square map in the source plane, centred on 0, and how densely rays cover it: an
// unlensed source pixel would receive `raysPerPixel` rays.
struct MapSettings {
    double size = 20;  // side, Einstein radii
    int pixels = 500;
    double raysPerPixel = 100;
    bool operator==(const MapSettings&) const = default;
};

// The image-plane rectangle whose rays are shot and the disc that holds the stars.
//
// The map is mapped back through the macro lens, β = ((1 − κ − γ) x, (1 − κ + γ) y), giving a
// rectangle of half-widths (S/2 + m)/|1 − κ ∓ γ|. The margin m = kSourceMargin in the source plane
// keeps the rays that stars deflect into the map: a fraction κ*/t² of all rays is deflected by
// more than t (those within 1/t of a star), so rays from beyond the rectangle make up at most
// κ*/(4 L²) of those reaching a point L inside the margin's edge (half of them come from
// outside, at the angles that reach); over the map, from its four sides, at most
// κ*/S · (1/m − 1/(m + S)): 0.5 % of the mean for κ* = 1 and S = 10, less for larger maps.
// The stars fill a disc reaching kStarMargin beyond the rectangle's corners. A uniform disc
// deflects by κ* θ inside it and the stars beyond it would deflect by nothing on average, so the
// disc stands in for an infinite field; the margin gives every ray its near stars, whose
// deflection is not smooth, on all sides.
inline constexpr double kSourceMargin = 10;
inline constexpr double kStarMargin = 10;
struct Regions {
    double shootHalfWidthX = 0;
    double shootHalfWidthY = 0;
    double starRadius = 0;  // the smallest disc that serves; the field's own may be larger
};
Regions RegionsFor(const FieldSettings& field, const MapSettings& map);

// Stars at least this many: kStarsNeeded = ⌈κ* R²⌉ for the disc radius R of RegionsFor.
std::int64_t StarsNeeded(const FieldSettings& field, const MapSettings& map);

// None when the field and map are valid; otherwise one sentence naming the bad value.
std::optional<std::string> ValidationError(const FieldSettings& field, const MapSettings& map);

struct Star {
    Vec2 position;
    double mass = 1;  // in units of the field's mean mass
};

// Σ m_i = κ* R², so the disc of radius R has convergence κ* in stars.
struct StarField {
    double kappaSmooth = 0;
    double gamma = 0;
    double starRadius = 0;
    std::vector<Star> stars;
};

// The stars, uniform in the disc, masses drawn from the mass function. The same seed gives the
// same field on every machine: std::mt19937_64's outputs are turned into doubles here, not by
// the standard library's implementation-defined distributions. The settings must be valid.
StarField GenerateStarField(const FieldSettings& field, const MapSettings& map);

// 1 / ((1 − κ)² − γ²): the macro model's magnification, negative for a saddle.
double MacroMagnification(double kappa, double gamma);

}  // namespace microlensing
