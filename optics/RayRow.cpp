#include "RayRow.h"

#include <limits>

namespace optics::detail {

void ShootRow(const Deflector& deflector, double x0, double dx, double y, int n, double* betaX,
              double* betaY) {
    for (int k = 0; k < n; ++k) {
        const Vec2 theta{x0 + k * dx, y};
        Vec2 alpha;
        if (deflector.Deflect(theta, alpha)) {
            betaX[k] = theta.x - alpha.x;
            betaY[k] = theta.y - alpha.y;
        } else {
            betaX[k] = betaY[k] = std::numeric_limits<double>::quiet_NaN();
        }
    }
}

}  // namespace optics::detail
