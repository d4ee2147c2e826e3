#pragma once

#include "Deflector.h"
#include "optics/Images.h"

namespace optics::detail {

// The magnification of a uniform disc: the area of its images, found by filling them tile by
// tile from the images of points of the disc, over the disc's area.
double DiscMagnification(const Deflector& deflector, const ImageFinder& finder, Vec2 centre,
                         double radius);

}  // namespace optics::detail
