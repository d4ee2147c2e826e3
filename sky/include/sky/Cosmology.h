#pragma once

namespace sky {

// A flat ΛCDM universe: matter and a cosmological constant, Ωm + ΩΛ = 1; radiation is left out
// (it changes distances to z = 10 by well under a per cent).
struct Cosmology {
    double h0 = 70;       // Hubble constant, km/s/Mpc
    double omegaM = 0.3;  // matter density today, in units of the critical density

    bool operator==(const Cosmology&) const = default;
};

// The line-of-sight comoving distance to redshift z, in Mpc:
// χ(z) = c/H0 ∫₀ᶻ dz′ / √(Ωm (1 + z′)³ + 1 − Ωm).
double ComovingDistanceMpc(const Cosmology& cosmology, double z);

// The angular-diameter distance to z, χ(z)/(1 + z), in Mpc.
double AngularDiameterDistanceMpc(const Cosmology& cosmology, double z);

// The angular-diameter distance from z1 to z2 > z1, seen from z2: in a flat universe
// (χ(z2) − χ(z1))/(1 + z2), in Mpc.
double AngularDiameterDistanceMpc(const Cosmology& cosmology, double z1, double z2);

}  // namespace sky
