#pragma once

#include "Deflector.h"

namespace optics::detail {

// β for the n rays θ = (x0 + k·dx, y), k = 0 … n − 1. A ray without β gets NaN in both.
void ShootRow(const Deflector& deflector, double x0, double dx, double y, int n, double* betaX,
              double* betaY);

// β for the n rays θ = (thetaX[k], thetaY[k]), as ShootRow.
void ShootPoints(const Deflector& deflector, const double* thetaX, const double* thetaY, int n,
                 double* betaX, double* betaY);

}  // namespace optics::detail
