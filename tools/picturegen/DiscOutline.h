#pragma once

#include <cstdint>
#include <vector>

namespace picturegen {

// Where a point lies in the galaxy's disc, seen from the core.
struct DiscPosition {
    double reach;  // 0 at the core, 1 on the outline, along the ray from the core
    double angle;  // position angle in the plane of the disc (radians), 0 towards the top tip
};

// The outline of the slanted disc: a lopsided oval around the core, longer above it than below
// and leaning to the right at the top, with pointed tips where the outer arms end.
class DiscOutline {
public:
    DiscOutline();

    // Distance from the core to the outline along the picture direction `psi`
    // (atan2(dy, dx), y downwards).
    double EdgeRadius(double psi) const;

    DiscPosition Locate(double x, double y) const;

    // The picture point at `reach` and disc-plane `angle`: the inverse of Locate.
    void PointAt(double reach, double angle, double& x, double& y) const;

private:
    struct Knot {
        double psi;
        double radius;
        double slope;
    };
    std::vector<Knot> knots_;
};

// The disc's pixels: every pixel inside the outline roughened by noise, cut to the disc's box
// x 302–396, y 86–273 with its single top pixel (380, 86) and bottom pixel (340, 273), connected
// to the core, and kept off `keepOut` (pixels that must stay apart from the disc). The outline is
// scaled until the disc holds `pixelCount` pixels. Returns one flag per picture pixel.
std::vector<std::uint8_t> MakeDiscMask(const DiscOutline& outline,
                                       const std::vector<std::uint8_t>& keepOut, int pixelCount);

}  // namespace picturegen
