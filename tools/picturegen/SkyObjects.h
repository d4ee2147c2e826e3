#pragma once

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "DiscOutline.h"

namespace picturegen {

// One flag per sky pixel.
using SkyMask = std::vector<std::uint8_t>;

// The pixels a mask sets.
inline int Count(const SkyMask& mask) {
    return static_cast<int>(std::count(mask.begin(), mask.end(), 1));
}

// Paints the small objects around the galaxy onto `sky` and flags their pixels in `objects`:
// a dark blot to the lower right, a loose trail of dim and dark specks below the disc, and a
// dozen faint blue-white stars near its rim. They keep clear of the disc's outline.
void PaintObjectsNearGalaxy(QImage& sky, SkyMask& objects, const DiscOutline& outline);

// Paints the three faint marks far from the galaxy: a reddish smudge near the top edge, a
// single dim pixel, and a patch of pixels one step darker than the sky, so large that the three
// together cover `markPixels` pixels (as far as the patch's box allows).
void PaintDistantMarks(QImage& sky, SkyMask& objects, int markPixels);

}  // namespace picturegen
